// The services are a C interface: this file compiles every declaration as C,
// and reports record sizes as C lays them out.
#include <ApplicationServices/ApplicationServices.h>

#include "declarations_c_view.h"

size_t TabSizeSeenFromC(void) {
  return sizeof(ATSUTab);
}
size_t LayoutRecordSizeSeenFromC(void) {
  return sizeof(ATSLayoutRecord);
}
