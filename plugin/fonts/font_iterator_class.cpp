// ATSFontIteratorVXN: walks the fonts of the catalogue. The iterator is
// released at destruction only when the program has set Release.
#include <ApplicationServices/ApplicationServices.h>

#include "bridge/class_table.h"
#include "fonts/font_objects.h"
#include "fonts/iterator_members.h"

namespace {

WrapperBlock* FontIterator(REALobject instance) {
  return Wrapper(instance, FontInteratorClass);
}

// Fits the one-argument wrap parameter of NextIteratorItem. The false says that the font object
// does not hold a reference to release.
REALobject NewUnreleasedFont(ATSFontRef font) {
  return NewATSFontVXN(font, false);
}

void FontInteratorConstructor(REALobject instance) {
  StartIterator<ATSFontIterator>(FontIterator(instance), ATSFontIteratorCreate);
}

// Without Release the iterator stays allocated and Handle keeps its value, so code that copied
// Handle can go on using it.
void FontInteratorDestructor(REALobject instance) {
  WrapperBlock* iterator = FontIterator(instance);
  if (!iterator->Release) return;
  ReleaseIterator<ATSFontIterator>(iterator, ATSFontIteratorRelease);
  // ReleaseIterator stores back whatever the release call left in its variable, so Handle is
  // cleared here, whatever the status was.
  iterator->Handle = 0;
}

void ResetFontInterator(REALobject instance) {
  StartIterator<ATSFontIterator>(FontIterator(instance), ATSFontIteratorReset);
}

// Nil alone does not tell the end of the walk from a failure. Lasterror does: it holds the status
// of the step, and noErr with nil means that the font object could not be made.
REALobject NextFontInterator(REALobject instance) {
  return NextIteratorItem<ATSFontIterator, ATSFontRef>(FontIterator(instance), ATSFontIteratorNext,
                                                       NewUnreleasedFont);
}

REALproperty FontIteratorProperties[] = {HandleProperty(), LasterrorProperty(), ReleaseProperty()};

REALmethodDefinition FontIteratorMethods[] = {
    MethodRecord("Reset", ResetFontInterator),
    MethodRecord("NextFont as ATSFontVXN", NextFontInterator),
};

REALclassDefinition MakeFontIteratorClass() {
  REALclassDefinition definition = REALPlainClass("ATSFontIteratorVXN", kWrapperBlockSize);
  definition.constructor = FontInteratorConstructor;
  definition.destructor = FontInteratorDestructor;
  SetProperties(definition, FontIteratorProperties);
  SetMethods(definition, FontIteratorMethods);
  return definition;
}

}  // namespace

REALclassDefinition FontInteratorClass = MakeFontIteratorClass();
