// Outline callbacks that take every point and curve and keep nothing: for
// walking a glyph's outline only to see that the walk itself succeeds.
#pragma once

#include <ApplicationServices/ApplicationServices.h>

namespace discarded_outline {

inline OSStatus point(const Float32Point*, void*) {
  return noErr;
}
inline OSStatus line(const Float32Point*, const Float32Point*, void*) {
  return noErr;
}
inline OSStatus curve(const Float32Point*, const Float32Point*, const Float32Point*, void*) {
  return noErr;
}
inline OSStatus close(void*) {
  return noErr;
}

}  // namespace discarded_outline
