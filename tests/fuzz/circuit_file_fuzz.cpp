// Fuzz target: any bytes, opened as a circuit file and taken through what the
// program and its command-line tool do with a file (see file_round_trip.h).
// A broken promise aborts, so that the fuzzer keeps the input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "file_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const gvl::RoundTripResult result = gvl::checkFileRoundTrip({data, size});
    if (!result.broken.empty()) {
        std::fprintf(stderr, "circuit file round trip broken: %s\n", result.broken.c_str());
        std::abort();
    }
    return 0;
}
