// Wrappers of the host's array entries, and the object-array forms built on them.
#include "bridge/host_entries.h"
#include "bridge/host_services.h"

// Null when the host has no such entry.
REALarray REALCreateArray(REALArrayType elementType, int32_t upperBound) {
  static REALarray (*pCreateArray)(REALArrayType, int32_t);
  auto entry = REALCachedHostEntry(pCreateArray, "RuntimeArrayCreateSingleDimBoundedArray");
  return entry != nullptr ? entry(elementType, upperBound) : nullptr;
}

// A missing entry gives 0, which is also the bound of an array whose last index is 0, so the
// result does not tell the two apart.
int32_t REALGetArrayUBound(REALarray array) {
  static int32_t (*pGetArrayUBound)(REALarray);
  auto entry = REALCachedHostEntry(pGetArrayUBound, "RuntimeUBound");
  return entry != nullptr ? entry(array) : 0;
}

REALobject REALGetArrayObject(REALarray array, int32_t index) {
  static REALobject (*pGetArrayObject)(REALarray, int32_t);
  auto entry = REALCachedHostEntry(pGetArrayObject, "RuntimeDirectReadObjectArray");
  return entry != nullptr ? entry(array, index) : nullptr;
}

void REALInsertArrayValueObject(REALarray array, int32_t index, REALobject object) {
  // The host answers with the insert procedure of this particular array.
  using InsertProc = void (*)(REALarray, int32_t, REALobject);
  // Only the query is cached. The insert procedure belongs to one array, so it is asked for on
  // each call; keeping it could apply it to an array of another kind.
  static InsertProc (*pInsertArrayValueProc)(REALarray);
  auto query = REALCachedHostEntry(pInsertArrayValueProc, "RuntimeArrayDirectGetInsertProc");
  if (query == nullptr) return;
  // Without a procedure the object is not inserted, and the caller is not told.
  if (InsertProc insert = query(array)) insert(array, index, object);
}

REALarray REALCreateArrayObject(int32_t upperBound) {
  return REALCreateArray(kREALArrayTypeObject, upperBound);
}

void REALInsertArrayValue(REALarray array, int32_t index, REALobject object) {
  REALInsertArrayValueObject(array, index, object);
}
