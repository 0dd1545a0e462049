/*
 * Buffers output in a 64 KiB array and writes it with write(2). error_ keeps the errno of the
 * first failed write, and every later write is then refused, so writeError reports the first
 * cause. overflow, sync and the destructor drain the buffer. xsputn copies a block that fits into
 * the buffer, and otherwise sends it straight to the file after what is pending.
 */
#include "output_stream.h"

#include <cerrno>
#include <unistd.h>

namespace gvl {

namespace {
constexpr std::size_t kBufferBytes = 64 * 1024;
}

FileOutputBuffer::FileOutputBuffer(int fd) : fd_(fd), buffer_(kBufferBytes)
{
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

FileOutputBuffer::~FileOutputBuffer() { drain(); }

bool FileOutputBuffer::writeOut(const char *text, std::size_t count)
{
    if (error_ != 0)
        return false;
    while (count > 0) {
        // A write cut short by a signal (EINTR) is retried. A partial write advances and loops,
        // and a zero-byte write is stored as EIO so the loop cannot spin.
        const ssize_t n = ::write(fd_, text, count);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error_ = errno;
            return false;
        }
        if (n == 0) {
            error_ = EIO;
            return false;
        }
        text += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

bool FileOutputBuffer::drain()
{
    const auto pending = static_cast<std::size_t>(pptr() - pbase());
    // The put area is reset before writing, so the buffer is reused even when the write fails; the
    // pending bytes are then dropped.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return pending == 0 ? error_ == 0 : writeOut(buffer_.data(), pending);
}

FileOutputBuffer::int_type FileOutputBuffer::overflow(int_type ch)
{
    if (!drain())
        return traits_type::eof();
    if (traits_type::eq_int_type(ch, traits_type::eof()))
        return traits_type::not_eof(ch);
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
}

std::streamsize FileOutputBuffer::xsputn(const char *text, std::streamsize count)
{
    const auto room = static_cast<std::streamsize>(epptr() - pptr());
    if (count <= room) {
        traits_type::copy(pptr(), text, static_cast<std::size_t>(count));
        pbump(static_cast<int>(count));
        return count;
    }
    // A large block goes straight to the file after what is waiting.
    if (!drain() || !writeOut(text, static_cast<std::size_t>(count)))
        return 0;
    return count;
}

int FileOutputBuffer::sync() { return drain() ? 0 : -1; }

}  // namespace gvl
