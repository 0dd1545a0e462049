#pragma once
// The tool's standard output as a stream that remembers why a write failed
// (a full disk, a closed pipe ...), so that a command whose results were not
// all written says so and ends with an error instead of reporting success.

#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace gvl {

class FileOutputBuffer : public std::streambuf {
public:
    explicit FileOutputBuffer(int fd);
    ~FileOutputBuffer() override;
    FileOutputBuffer(const FileOutputBuffer &) = delete;
    FileOutputBuffer &operator=(const FileOutputBuffer &) = delete;

    int fd() const { return fd_; }
    // The system's error number of the first write that failed, 0 when none did.
    int writeError() const { return error_; }

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char *text, std::streamsize count) override;
    int sync() override;

private:
    bool writeOut(const char *text, std::size_t count);
    bool drain();
    int fd_;
    int error_ = 0;
    std::vector<char> buffer_;
};

// An ostream over a FileOutputBuffer.
class FileOutputStream : public std::ostream {
public:
    explicit FileOutputStream(int fd) : std::ostream(nullptr), buffer_(fd) { rdbuf(&buffer_); }
    const FileOutputBuffer &buffer() const { return buffer_; }

private:
    FileOutputBuffer buffer_;
};

}  // namespace gvl
