// ATSFontFamilyIteratorVXN: walks the font families of the catalogue. The
// iterator is always released at destruction.
#include <ApplicationServices/ApplicationServices.h>

#include "bridge/class_table.h"
#include "fonts/font_objects.h"
#include "fonts/iterator_members.h"

namespace {

WrapperBlock* FamilyIterator(REALobject instance) {
  return Wrapper(instance, FontFamilyInteratorClass);
}

// Creating and resetting take the same arguments in the font services, so both go through
// StartIterator and differ in the function passed.
void FontFamilyInteratorConstructor(REALobject instance) {
  StartIterator<ATSFontFamilyIterator>(FamilyIterator(instance), ATSFontFamilyIteratorCreate);
}

void FontFamilyInteratorDestructor(REALobject instance) {
  WrapperBlock* iterator = FamilyIterator(instance);
  // The handle is taken from the block while the object still exists, and the release status is
  // written back into that same block.
  iterator->Lasterror =
      ReleaseIterator<ATSFontFamilyIterator>(iterator, ATSFontFamilyIteratorRelease);
}

// Starts the walk again on the same object. It is also the way on when the catalogue changes
// during a walk, which the font services report as kATSIterationScopeModified.
void ResetFontFamilyInterator(REALobject instance) {
  StartIterator<ATSFontFamilyIterator>(FamilyIterator(instance), ATSFontFamilyIteratorReset);
}

REALobject NextFontFamilyInterator(REALobject instance) {
  // Handle holds the iterator as a bare 32-bit number, so the types of iterator and item are
  // spelled out here.
  return NextIteratorItem<ATSFontFamilyIterator, ATSFontFamilyRef>(
      FamilyIterator(instance), ATSFontFamilyIteratorNext, NewATSFontFamilyVXN);
}

REALproperty FontFamilyIteratorProperties[] = {HandleProperty(), LasterrorProperty(),
                                               ReleaseProperty()};

REALmethodDefinition FontFamilyIteratorMethods[] = {
    MethodRecord("Reset", ResetFontFamilyInterator),
    MethodRecord("NextFontFamily as ATSFontFamilyVXN", NextFontFamilyInterator),
};

REALclassDefinition MakeFontFamilyIteratorClass() {
  REALclassDefinition definition = REALPlainClass("ATSFontFamilyIteratorVXN", kWrapperBlockSize);
  // Unlike the font and family classes, this one needs a constructor, because an object is of use
  // only with an iterator behind it.
  definition.constructor = FontFamilyInteratorConstructor;
  definition.destructor = FontFamilyInteratorDestructor;
  SetProperties(definition, FontFamilyIteratorProperties);
  SetMethods(definition, FontFamilyIteratorMethods);
  return definition;
}

}  // namespace

REALclassDefinition FontFamilyInteratorClass = MakeFontFamilyIteratorClass();
