// Prints the cost of the pixel kernels per pixel, plain loops against the vector paths,
// over a 96 x 96 button face and a 512 x 256 surface.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "lib/graphics/pixels.h"

namespace {

// One common signature lets the same timing loop run every kernel; those that need no source
// ignore it.
struct Kernel {
  const char* name;
  void (*run)(std::vector<uint32_t>* pixels, const std::vector<uint32_t>& source, uint32_t features);
};

void blend(std::vector<uint32_t>* p, const std::vector<uint32_t>& s, uint32_t f) {
  blendPixelRow(s.data(), p->data(), static_cast<uint32_t>(p->size()), 200, f);
}
void flatten(std::vector<uint32_t>* p, const std::vector<uint32_t>&, uint32_t f) {
  flattenPixelRun(p->data(), static_cast<uint32_t>(p->size()), 0x00F0F0F0u, f);
}
// CpuMmx is added to whatever the caller passes, so this kernel runs with that bit set in both
// columns.
void brightenRun(std::vector<uint32_t>* p, const std::vector<uint32_t>&, uint32_t f) {
  brightenPixelRun(p->data(), static_cast<uint32_t>(p->size()), 25, f | CpuMmx);
}
void fill(std::vector<uint32_t>* p, const std::vector<uint32_t>&, uint32_t f) {
  fillPixelRun(p->data(), static_cast<uint32_t>(p->size()), 0x80FF0000u, f);
}

// The fixed seed gives every kernel the same pixels. They are changed in place, so each round
// works on the result of the one before.
double nanosecondsPerPixel(const Kernel& k, uint32_t count, uint32_t features) {
  std::mt19937 random(1);
  std::vector<uint32_t> source(count), pixels(count);
  for (uint32_t i = 0; i < count; ++i) {
    source[i] = random();
    pixels[i] = random();
  }
  // Small surfaces get more rounds, so that each measurement covers about 20 million pixels: 9,216
  // pixels give 2,171 rounds, 131,072 give 153. The added 1 keeps at least one round for any
  // count.
  uint32_t rounds = 20000000 / count + 1;
  auto start = std::chrono::steady_clock::now();
  for (uint32_t r = 0; r < rounds; ++r) k.run(&pixels, source, features);
  std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / (static_cast<double>(rounds) * count);
}

} // namespace

int main() {
  const Kernel kernels[] = {{"blend", blend}, {"flatten", flatten}, {"brighten", brightenRun},
                            {"fill", fill}};
  const uint32_t features = cpuFeatures();
  std::printf("kernel\tpixels\tplain ns/pixel\tvector ns/pixel\n");
  for (const Kernel& k : kernels) {
    for (uint32_t count : {96u * 96u, 512u * 256u}) {
      // Zero features gives the plain column, the detected ones the vector column.
      std::printf("%s\t%u\t%.3f\t%.3f\n", k.name, count, nanosecondsPerPixel(k, count, 0),
                  nanosecondsPerPixel(k, count, features));
    }
  }
  return 0;
}
