#include "lib/text/pictures.h"

#include "lib/runtime/memory.h"

namespace {

// A stream being read: every run is checked against what is left before it is used.
struct PlaneStream {
  const uint8_t* bytes;
  uint32_t size;
  uint32_t position;
};

// Decodes runs into plane until count bytes are produced. 0; 13 for a run that passes the
// end of the plane or of the stream.
Status decodePlane(PlaneStream* stream, uint8_t* plane, uint32_t count) {
  uint32_t produced = 0;
  while (produced < count) {
    if (stream->position >= stream->size) return StatusInvalidData;
    uint32_t control = stream->bytes[stream->position++];
    uint32_t length = control & 0x7F;
    if (length > count - produced) return StatusInvalidData;
    if (control < 128) {
      if (stream->position >= stream->size) return StatusInvalidData;
      uint8_t value = stream->bytes[stream->position++];
      for (uint32_t i = 0; i < length; ++i) plane[produced + i] = value;
    } else {
      if (length > stream->size - stream->position) return StatusInvalidData;
      for (uint32_t i = 0; i < length; ++i) plane[produced + i] = stream->bytes[stream->position + i];
      stream->position += length;
    }
    produced += length;
  }
  return StatusOk;
}

void scatterPlane(const uint8_t* plane, uint32_t count, uint32_t k, uint32_t* pixels) {
  uint8_t* bytes = reinterpret_cast<uint8_t*>(pixels);
  for (uint32_t i = 0; i < count; ++i) bytes[4 * i + k] = plane[i];
}

} // namespace

Status unpackPlanes(const uint8_t* stream, uint32_t streamSize, uint32_t pixelCount,
                    uint32_t* pixels) {
  if (pixelCount == 0) return StatusOk;
  if (isAbsent(stream) || isAbsent(pixels)) return StatusInvalidParameter;
  uint8_t* plane = static_cast<uint8_t*>(memAlloc(AllocProcessHeap, 0, pixelCount));
  if (plane == nullptr) return StatusNotEnoughMemory;
  PlaneStream reader = {stream, streamSize, 0};
  Status status = StatusOk;
  for (uint32_t k = 0; k < 4 && status == StatusOk; ++k) {
    status = decodePlane(&reader, plane, pixelCount);
    if (status == StatusOk) scatterPlane(plane, pixelCount, k, pixels);
  }
  Status released = memFree(AllocProcessHeap, plane);
  return status != StatusOk ? status : released;
}
