#pragma once
// The words of a PDF file with their boxes, as `pdftotext -bbox` reads them
// (poppler-utils), page by page: what a reader of a printed sheet would see,
// and where. Points, from the top left of each page.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace gvl::test {

struct PdfWord {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct PdfPage {
    double width = 0, height = 0;
    std::vector<PdfWord> words;
};

inline double pdfAttribute(const std::string &tag, const std::string &name)
{
    const std::string key = name + "=\"";
    const std::size_t at = tag.find(key);
    return at == std::string::npos ? 0 : std::atof(tag.c_str() + at + key.size());
}

inline std::string pdfUnescaped(std::string s)
{
    const std::pair<const char *, const char *> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto &[from, to] : entities)
        for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1))
            s.replace(at, std::string(from).size(), to);
    return s;
}

// The pages of `pdf`; `scratch` is a file the words are written to first.
// Empty when pdftotext could not read the file.
inline std::vector<PdfPage> pdfWords(const std::string &pdf, const std::string &scratch)
{
    const std::string command = "pdftotext -bbox '" + pdf + "' '" + scratch + "'";
    if (std::system(command.c_str()) != 0)
        return {};
    std::ifstream in(scratch);
    std::vector<PdfPage> pages;
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("<page ") != std::string::npos) {
            pages.push_back({pdfAttribute(line, "width"), pdfAttribute(line, "height"), {}});
        } else if (const std::size_t open = line.find("<word "); open != std::string::npos && !pages.empty()) {
            const std::size_t close = line.find('>', open);
            const std::size_t end = line.find("</word>", close);
            if (close == std::string::npos || end == std::string::npos)
                continue;
            const std::string tag = line.substr(open, close - open);
            pages.back().words.push_back({pdfUnescaped(line.substr(close + 1, end - close - 1)),
                                          pdfAttribute(tag, "xMin"), pdfAttribute(tag, "yMin"),
                                          pdfAttribute(tag, "xMax"), pdfAttribute(tag, "yMax")});
        }
    }
    return pages;
}

// A word's box is its font's height: about 1.1 to 1.2 times its size in
// points for the fonts the program prints with.
inline double pdfWordPoints(const PdfWord &w) { return (w.yMax - w.yMin) / 1.1; }

// The words of a page outside the rectangle the margins leave (points), or
// smaller than `leastPoints`, one per line, to be read in a failure.
inline std::string pdfWordsAstray(const PdfPage &page, double left, double top, double right, double bottom,
                                  double leastPoints)
{
    std::ostringstream out;
    for (const PdfWord &w : page.words) {
        const bool outside = w.xMin < left - 0.5 || w.yMin < top - 0.5 || w.xMax > page.width - right + 0.5 ||
                             w.yMax > page.height - bottom + 0.5;
        const bool small = pdfWordPoints(w) < leastPoints;
        if (outside || small)
            out << "\"" << w.text << "\" (" << w.xMin << ", " << w.yMin << ") - (" << w.xMax << ", " << w.yMax << ")"
                << (outside ? " outside" : "") << (small ? " small" : "") << "\n";
    }
    return out.str();
}

}  // namespace gvl::test
