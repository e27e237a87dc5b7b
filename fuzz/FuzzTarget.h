#pragma once

#include <cstddef>
#include <cstdint>

// The entry point of a fuzz target: libFuzzer calls it with every input it tries, and
// ReplayMain with every saved input of the corpus.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
