// SPDX-License-Identifier: GPL-3.0-or-later
// HE3 encode and decode beside zlib (deflate level 6, inflate) and memcpy,
// on the same bytes in the same run. Throughput counts uncompressed bytes.
// A decode of a large payload uses up to four threads, so every row is
// timed by the wall clock; run the program bound to one processor
// (taskset -c N) for the one-thread figures.
//   bench_huffman [google benchmark flags]

#include "benchInputs.h"
#include "huffman/clsHuffman.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// One payload in the three forms the rows need. Everything is filled in once by prepare() before
// the first row runs, and the rows then read it through const references, so no row can change
// what a later one measures.
struct Input
{
    QByteArray plain;
    QByteArray he3;
    std::vector<uchar> zlib6;
};

// The two slots live for the whole run. The index is not checked, so callers must pass 0 or 1, the
// same numbers the rows are registered with.
Input &input(int which)
{
    static Input inputs[2];
    return inputs[which];
}

const char *inputName(int which)
{
    return which == 0 ? "wordlist" : "text10MB";
}

bool prepare(int which, QByteArray plain)
{
    Input &in = input(which);
    in.plain = std::move(plain);
    if (in.plain.isEmpty())
        return false;
    // EncodeByte works in place, so it gets a copy and the plain bytes stay for the other rows.
    in.he3 = in.plain;
    clsHuffman().EncodeByte(in.he3, qint32(in.he3.size()));
    // On entry to compress2 size is the room available, on return the length written. The resize
    // after it cuts the buffer to that length, which the inflate rows pass on as their input size.
    uLongf size = compressBound(uLong(in.plain.size()));
    in.zlib6.resize(size);
    if (compress2(in.zlib6.data(), &size, reinterpret_cast<const Bytef *>(in.plain.constData()),
                  uLong(in.plain.size()), 6)
        != Z_OK)
        return false;
    in.zlib6.resize(size);
    std::printf("%s: %lld bytes, HE3 %lld bytes, zlib -6 %lld bytes\n", inputName(which),
                static_cast<long long>(in.plain.size()), static_cast<long long>(in.he3.size()),
                static_cast<long long>(in.zlib6.size()));
    return true;
}

// Called after the timing loop, when the iteration count is final. Ten iterations over 1,000 plain
// bytes count as 10,000 bytes, whether the row packs or unpacks.
void finish(benchmark::State &state, const Input &in)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * in.plain.size());
    state.SetLabel(inputName(int(state.range(0))));
}

void BM_memcpy(benchmark::State &state)
{
    const Input &in = input(int(state.range(0)));
    std::vector<char> out(size_t(in.plain.size()));
    for (auto _ : state) {
        std::memcpy(out.data(), in.plain.constData(), out.size());
        // Nothing reads the copied bytes, so without these two calls the compiler could drop the
        // memcpy.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    finish(state, in);
}

void BM_he3Decode(benchmark::State &state)
{
    const Input &in = input(int(state.range(0)));
    clsHuffman codec;
    for (auto _ : state) {
        // DecodeByte replaces the buffer's content, so each iteration starts again from the
        // encoded bytes. QByteArray shares its data on copying, so this line copies no payload by
        // itself.
        QByteArray buffer = in.he3;
        codec.DecodeByte(buffer, qint32(buffer.size()));
        benchmark::DoNotOptimize(buffer.constData());
        // Compares lengths only, which costs next to nothing inside the timed loop.
        if (buffer.size() != in.plain.size())
            state.SkipWithError("decoded size differs");
    }
    finish(state, in);
}

void BM_he3Encode(benchmark::State &state)
{
    const Input &in = input(int(state.range(0)));
    clsHuffman codec;
    for (auto _ : state) {
        QByteArray buffer = in.plain;
        codec.EncodeByte(buffer, qint32(buffer.size()));
        benchmark::DoNotOptimize(buffer.constData());
        // The length must match the one prepare() got from the same bytes.
        if (buffer.size() != in.he3.size())
            state.SkipWithError("encoded size differs");
    }
    finish(state, in);
}

void BM_zlibInflate(benchmark::State &state)
{
    const Input &in = input(int(state.range(0)));
    // Allocated and zeroed once, outside the timing.
    std::vector<Bytef> out(size_t(in.plain.size()));
    for (auto _ : state) {
        // uncompress overwrites size with the length it produced, so it is set back to the full
        // room each time.
        uLongf size = uLongf(out.size());
        if (uncompress(out.data(), &size, in.zlib6.data(), uLong(in.zlib6.size())) != Z_OK)
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(out.data());
    }
    finish(state, in);
}

// The same, into a buffer allocated by each call, as DecodeByte allocates
// its result.
void BM_zlibInflateFresh(benchmark::State &state)
{
    const Input &in = input(int(state.range(0)));
    for (auto _ : state) {
        // new Bytef[] leaves the bytes unset, where a vector would clear them first, so the row
        // pays for allocating and freeing but not for zeroing.
        std::unique_ptr<Bytef[]> out(new Bytef[size_t(in.plain.size())]);
        uLongf size = uLongf(in.plain.size());
        if (uncompress(out.get(), &size, in.zlib6.data(), uLong(in.zlib6.size())) != Z_OK)
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(out.get());
    }
    finish(state, in);
}

void BM_zlibDeflate6(benchmark::State &state)
{
    const Input &in = input(int(state.range(0)));
    // compressBound gives the worst-case length, so the output always fits.
    std::vector<Bytef> out(compressBound(uLong(in.plain.size())));
    for (auto _ : state) {
        uLongf size = uLongf(out.size());
        if (compress2(out.data(), &size, reinterpret_cast<const Bytef *>(in.plain.constData()),
                      uLong(in.plain.size()), 6)
            != Z_OK)
            state.SkipWithError("deflate failed");
        benchmark::DoNotOptimize(out.data());
    }
    finish(state, in);
}

// Arg becomes state.range(0), the index into the inputs. UseRealTime bases rates and iteration
// counts on elapsed time.
BENCHMARK(BM_memcpy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_he3Decode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_zlibInflate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_zlibInflateFresh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_he3Encode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_zlibDeflate6)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Must come before the rows run, as they read the prepared slots.
    if (!prepare(0, benchInputs::wordListCrLf()) || !prepare(1, benchInputs::englishText())) {
        std::fprintf(stderr, "bench_huffman: could not read the inputs\n");
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows from argv; anything left over ends the
    // run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
