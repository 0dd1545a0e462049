// The chronogram of a switch change and its three files: the hazard circuit's
// glitch must be in the CSV, in the VCD a small reader reads back, and in the
// picture.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/circuit.h"
#include "engine/chronogram.h"
#include "engine/chronogram_export.h"
#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "engine/unit_delay.h"
#include "step_boards.h"

using namespace gvl;

namespace {

// The hazard board, the test started with A = B = C = 1, then A falls.
struct HazardRun {
    Circuit c{1};
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::unique_ptr<UnitDelayModel> model;
    std::unique_ptr<StepRun> run;

    HazardRun()
    {
        EXPECT_TRUE(steps::hazard(c));
        runChecks(c, *engine);
        engine->inputLevels = {0, 1, 1, 1};
        engine->resetLevels(c);
        engine->propagateLevels(c, Texts::Skipped);
        model = std::make_unique<UnitDelayModel>(c, *engine);
        run = std::make_unique<StepRun>(*model, engine->levelGrid, std::array<int, kMaxInputs + 1>{0, 0, 1, 1});
        run->runToEnd();
    }
};

// A value change dump read back: each wire's name and its value at every
// time from 0 to the last time mark.
struct Vcd {
    std::string timescale;
    std::map<std::string, std::vector<int>> waves;
    int endTime = -1;
};

Vcd readVcd(const std::string &text)
{
    Vcd vcd;
    std::istringstream in(text);
    std::map<std::string, std::string> names;  // identifier -> name
    std::map<std::string, int> current;
    std::string word;
    int time = -1;
    const auto fillTo = [&](int t) {
        for (auto &[id, name] : names)
            while (static_cast<int>(vcd.waves[name].size()) < t)
                vcd.waves[name].push_back(current.count(id) ? current[id] : -1);
    };
    while (in >> word) {
        if (word == "$timescale") {
            std::string unit;
            while (in >> unit && unit != "$end")
                vcd.timescale += (vcd.timescale.empty() ? "" : " ") + unit;
        } else if (word == "$var") {
            std::string type, size, id, name, end;
            in >> type >> size >> id >> name >> end;
            EXPECT_EQ(type, "wire");
            EXPECT_EQ(size, "1");
            EXPECT_EQ(end, "$end");
            names[id] = name;
        } else if (word == "$comment" || word == "$version" || word == "$scope" || word == "$upscope" ||
                   word == "$enddefinitions") {
            while (word != "$end" && in >> word) {
            }
        } else if (word == "$dumpvars" || word == "$end") {
        } else if (word[0] == '#') {
            const int t = std::stoi(word.substr(1));
            EXPECT_GT(t, time);
            fillTo(t);
            time = t;
            vcd.endTime = t;
        } else if (word[0] == '0' || word[0] == '1') {
            const std::string id = word.substr(1);
            EXPECT_TRUE(names.count(id)) << id;
            current[id] = word[0] - '0';
        } else {
            ADD_FAILURE() << "unexpected word " << word;
        }
    }
    return vcd;
}

TEST(Chronogram, HazardSignalsAreTheInputsAndTheOutputWithTheGlitch)
{
    HazardRun h;
    const Chronogram g = chronogramOf(h.c, *h.run);
    ASSERT_EQ(g.waves.size(), 4u);
    EXPECT_EQ(g.waves[0].name, "E0");
    EXPECT_EQ(g.waves[3].name, "S0");
    EXPECT_EQ(g.waves[0].before, 1);
    EXPECT_EQ(g.waves[0].levels, (std::vector<std::uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(g.waves[3].levels, (std::vector<std::uint8_t>{1, 1, 0, 1}));
    EXPECT_EQ(Chronogram::firstChange(g.waves[0]), 0);
    EXPECT_EQ(Chronogram::firstChange(g.waves[1]), -1);
    EXPECT_EQ(Chronogram::firstChange(g.waves[3]), 2);
    EXPECT_EQ(g.lastStep, 3);
    EXPECT_EQ(g.status(), "Niveaux stables après 3 étapes.");

    // The probe on the inverter's output rises at step 1.
    const Chronogram probed = chronogramOf(h.c, *h.run, Hole{11, 13});
    ASSERT_EQ(probed.waves.size(), 5u);
    EXPECT_EQ(probed.waves[4].name, "Sonde (11, 13)");
    EXPECT_EQ(probed.waves[4].levels, (std::vector<std::uint8_t>{0, 1, 1, 1}));
}

TEST(Chronogram, StatusWhileRunningAndWhenOscillating)
{
    Circuit ring(1);
    ASSERT_TRUE(steps::ring(ring));
    auto engine = std::make_unique<Engine>();
    runChecks(ring, *engine);
    engine->resetLevels(ring);
    engine->propagateLevels(ring, Texts::Skipped);
    const UnitDelayModel model(ring, *engine);
    StepRun run(model, engine->levelGrid, {});
    run.next();
    run.next();
    EXPECT_EQ(chronogramOf(ring, run).status(), "Étape 2 : la suite au pas suivant.");
    run.runToEnd();
    const Chronogram g = chronogramOf(ring, run);
    EXPECT_EQ(g.status(), kOscillationMessage);
    EXPECT_EQ(g.lastStep, kStepLimit);
    EXPECT_EQ(chronogramPages(g, 40).size(), 7u);
    EXPECT_EQ(chronogramPages(g, 40).back(), (std::pair<int, int>{240, 256}));

    Circuit chain(1);
    ASSERT_TRUE(steps::chain(chain, 1));
    runChecks(chain, *engine);
    engine->resetLevels(chain);
    engine->propagateLevels(chain, Texts::Skipped);
    const UnitDelayModel one(chain, *engine);
    StepRun single(one, engine->levelGrid, {0, 1});
    single.runToEnd();
    EXPECT_EQ(chronogramOf(chain, single).status(), "Niveaux stables après 1 étape.");
}

TEST(Chronogram, CsvHasTheLevelsBeforeThenOneLinePerStep)
{
    HazardRun h;
    EXPECT_EQ(chronogramCsv(chronogramOf(h.c, *h.run)),
              "Étape,E0,E1,E2,S0\n"
              "avant,1,1,1,1\n"
              "0,0,1,1,1\n"
              "1,0,1,1,1\n"
              "2,0,1,1,0\n"
              "3,0,1,1,1\n");
}

TEST(Chronogram, VcdOfTheHazardIsReadBack)
{
    HazardRun h;
    const Chronogram g = chronogramOf(h.c, *h.run, Hole{11, 13});
    const std::string text = chronogramVcd(g, "Aléa statique");
    EXPECT_EQ(text.find("$timescale 1 ns $end"), text.find("$timescale"));
    const Vcd vcd = readVcd(text);
    EXPECT_EQ(vcd.timescale, "1 ns");
    // Time 0: the levels before the change; time 1: E0 falls (step 0); step N at time N + 1.
    EXPECT_EQ(vcd.endTime, 5);  // one step after the last
    EXPECT_EQ(vcd.waves.at("E0"), (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(vcd.waves.at("E1"), (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(vcd.waves.at("S0"), (std::vector<int>{1, 1, 1, 0, 1}));
    // Blanks, commas and brackets of a name are made "_".
    EXPECT_EQ(vcd.waves.at("Sonde_11_13"), (std::vector<int>{0, 0, 1, 1, 1}));
    EXPECT_EQ(vcd.waves.size(), 5u);
    // The switch's edge is the first change of the file.
    EXPECT_NE(text.find("$enddefinitions $end\n#0\n$dumpvars\n1!\n1\"\n1#\n1$\n0%\n$end\n#1\n0!\n#2\n1%\n#3\n"),
              std::string::npos)
        << text;
}

TEST(Chronogram, AnOutputNamedAsAnInputIsToldApart)
{
    HazardRun h;
    h.c.outputNames[1] = "E2";
    const Chronogram g = chronogramOf(h.c, *h.run);
    ASSERT_EQ(g.waves.size(), 4u);
    EXPECT_EQ(g.waves[2].name, "E2");
    EXPECT_EQ(g.waves[3].name, "E2 (sortie)");
    EXPECT_EQ(chronogramCsv(g).substr(0, chronogramCsv(g).find('\n')), "Étape,E0,E1,E2,E2 (sortie)");
    const Vcd vcd = readVcd(chronogramVcd(g, ""));
    EXPECT_EQ(vcd.waves.at("E2"), (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(vcd.waves.at("E2_sortie"), (std::vector<int>{1, 1, 1, 0, 1}));
    EXPECT_NE(chronogramSvg(g).find("data-signal=\"E2 (sortie)\""), std::string::npos);

    // Two outputs of one name: the file still has a name for each.
    h.c.outputNames[1] = "S";
    h.c.inputNames[1] = "S";
    Chronogram twice = chronogramOf(h.c, *h.run);
    twice.waves.push_back(twice.waves.back());
    const Vcd both = readVcd(chronogramVcd(twice, ""));
    EXPECT_EQ(both.waves.count("S"), 1u);
    EXPECT_EQ(both.waves.count("S_sortie"), 1u);
    EXPECT_EQ(both.waves.count("S_sortie_2"), 1u);
}

// The points of the polyline of one signal in the picture.
std::vector<std::pair<double, double>> tracePoints(const std::string &svg, const std::string &name)
{
    const std::string key = "data-signal=\"" + name + "\" points=\"";
    const std::size_t at = svg.find(key);
    if (at == std::string::npos)
        return {};
    std::istringstream in(svg.substr(at + key.size(), svg.find('"', at + key.size()) - at - key.size()));
    std::vector<std::pair<double, double>> points;
    std::string pair;
    while (in >> pair) {
        const std::size_t comma = pair.find(',');
        points.emplace_back(std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1)));
    }
    return points;
}

TEST(Chronogram, PictureDrawsTheGlitchAsAOneStepPulse)
{
    HazardRun h;
    const Chronogram g = chronogramOf(h.c, *h.run);
    const std::string svg = chronogramSvg(g, {"Aléa <statique>", 0, -1, 2});
    EXPECT_NE(svg.find("Aléa &lt;statique&gt;"), std::string::npos);
    EXPECT_NE(svg.find("Niveaux stables après 3 étapes."), std::string::npos);
    for (const char *step : {">0<", ">1<", ">2<", ">3<"})
        EXPECT_NE(svg.find(step), std::string::npos) << step;

    // S0: high, down at step 2, up at step 3, high to the end; the points
    // go right only, and the pulse is one step wide.
    const auto s0 = tracePoints(svg, "S0");
    ASSERT_EQ(s0.size(), 6u);
    const double high = s0[0].second;
    EXPECT_EQ(s0[1].second, high);
    EXPECT_GT(s0[2].second, high);  // low is further down
    EXPECT_EQ(s0[2].first, s0[1].first);
    EXPECT_EQ(s0[3].first - s0[2].first, kChronogramStepWidth);
    EXPECT_EQ(s0[4].second, high);
    EXPECT_EQ(s0[5].second, high);
    // E0 falls at step 0, after a whole column "avant" at 1: the switch's edge is drawn.
    EXPECT_NE(svg.find(">avant</text>"), std::string::npos);
    const auto e0 = tracePoints(svg, "E0");
    ASSERT_EQ(e0.size(), 4u);
    EXPECT_LT(e0[0].second, e0[2].second);
    EXPECT_EQ(e0[1].first - e0[0].first, kChronogramStepWidth);

    // A page of steps 2..3 starts at the level of step 1.
    const auto page = tracePoints(chronogramSvg(g, {"", 2, 3, -1}), "S0");
    ASSERT_EQ(page.size(), 6u);
    EXPECT_EQ(page[0].second, high);
    EXPECT_EQ(chronogramSvg(g, {"", 2, 3, -1}).find(">avant<"), std::string::npos);
}

// The width of an SVG picture and the right end of a signal's trace.
std::pair<double, double> widthAndTraceEnd(const std::string &svg, const std::string &name)
{
    const std::size_t at = svg.find("width=\"");
    return {std::stod(svg.substr(at + 7)), tracePoints(svg, name).back().first};
}

TEST(Chronogram, PictureFillsTheRoomItIsGiven)
{
    HazardRun h;
    const Chronogram g = chronogramOf(h.c, *h.run);
    const std::string natural = chronogramSvg(g, {"Aléa"});
    const auto [naturalWidth, naturalEnd] = widthAndTraceEnd(natural, "S0");
    EXPECT_LT(naturalWidth, 300);

    // 1000 units wide: the steps widen, the trace runs to the right margin; the rows grow to fill 400 units.
    ChronogramPicture wide{"Aléa"};
    wide.width = 1000;
    wide.height = 400;
    const std::string filled = chronogramSvg(g, wide);
    const auto [filledWidth, filledEnd] = widthAndTraceEnd(filled, "S0");
    EXPECT_EQ(filledWidth, 1000);
    EXPECT_EQ(filledEnd, 1000 - 12);
    EXPECT_NE(filled.find("height=\"400\""), std::string::npos);
    const auto s0 = tracePoints(filled, "S0");
    EXPECT_GT(s0[2].second - s0[1].second, kChronogramRowHeight);  // a taller swing than the 30-unit rows'
    // The texts keep their size.
    EXPECT_NE(filled.find("font-size=\"12\""), std::string::npos);

    // Less room than the picture needs: it keeps its own size.
    ChronogramPicture narrow{"Aléa"};
    narrow.width = 100;
    narrow.height = 50;
    EXPECT_EQ(chronogramSvg(g, narrow), natural);
}

}  // namespace
