/*
 * Appends to and counts a linked list by walking it from the head; an empty list is a null
 * pointer.
 */
#include "bridge/host_services.h"
#include "support/runtime_services.h"

bool MyListAppend(MyList& list, REALobject object) {
  if (object == nullptr) return false;
  MyListData* last = list;
  while (last != nullptr && last->next != nullptr) last = last->next;
  auto* node = static_cast<MyListData*>(AllocateClearMemory(sizeof(MyListData)));
  if (node == nullptr) return false;
  // Locked only once the node exists, so a failed append leaves the object's lock count unchanged.
  REALLockObject(object);
  node->object = object;
  node->next = nullptr;
  if (last != nullptr) {
    last->next = node;
  } else {
    list = node;
  }
  return true;
}

int32_t MyListCount(MyList list) {
  int32_t count = 0;
  for (MyListData* node = list; node != nullptr; node = node->next) ++count;
  return count;
}
