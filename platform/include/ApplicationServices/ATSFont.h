// The font catalogue (ATS): activation, lookups by name, font and family
// queries, iterators and change notifications.
#pragma once

#include <stddef.h>

#include <ApplicationServices/ATSTypes.h>
#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>
#include <MacTypes.h>

#ifdef __cplusplus
extern "C" {
#endif

// Which processes see a font.
typedef UInt32 ATSFontContext;
enum {
  kATSFontContextUnspecified = 0,
  kATSFontContextGlobal = 1,  // every process of the user or system
  kATSFontContextLocal = 2    // the calling process only
};

// Option flags. Some values are shared: each call reads only its own flags.
typedef OptionBits ATSOptionFlags;
// The three fork choices share the two bits 0x300: 3 << 8 has the bits of both 0x100 and 0x200.
// Mask with 0x300 and compare, since a test of the 0x100 bit alone also matches
// kATSOptionFlagsUseDataFork.
enum {
  kATSOptionFlagsDefault = kNilOptions,
  kATSOptionFlagsComposeFontPostScriptName = 1 << 0,  // ATSFontGetPostScriptName
  kATSOptionFlagsUseDataForkAsResourceFork = 1 << 8,  // activation from a file
  kATSOptionFlagsUseResourceFork = 2 << 8,
  kATSOptionFlagsUseDataFork = 3 << 8
};

// Single bits (0x20, 0x40, 0x80, 0x40000) clear of the fork field 0x300, so they combine with it
// in one options word.
enum {
  kATSOptionFlagsActivateDisabled = 1 << 5,       // activation
  kATSOptionFlagsProcessSubdirectories = 1 << 6,  // activation from a folder
  kATSOptionFlagsDoNotNotify = 1 << 7,            // activation, deactivation
  kATSOptionFlagsRecordPersistently = 1 << 18     // activation, deactivation
};

// 1 << 5 and 1 << 7 are also kATSOptionFlagsActivateDisabled and kATSOptionFlagsDoNotNotify, so
// options built for activation change meaning when handed to an iterator. The scope is a number in
// bits 12 to 14: mask with 0x7000 and compare, since the default scope is 0 and has no bit to
// test.
enum {
  kATSOptionFlagsIterateByPrecedenceMask = 1 << 5,  // iteration
  kATSOptionFlagsIncludeDisabledMask = 1 << 7,      // iteration
  kATSOptionFlagsIterationScopeMask = 7 << 12,
  kATSOptionFlagsDefaultScope = 0 << 12,
  kATSOptionFlagsUnRestrictedScope = 1 << 12,
  kATSOptionFlagsRestrictedScope = 2 << 12
};

// Both references are UInt32, so the two applier types are the same type to the compiler: it
// accepts a family applier where a font applier belongs.
typedef OSStatus (*ATSFontFamilyApplierFunction)(ATSFontFamilyRef iFamily, void* iRefCon);
typedef OSStatus (*ATSFontApplierFunction)(ATSFontRef iFont, void* iRefCon);

// Pointers to two distinct incomplete structs, so the compiler can tell these apart, unlike the
// numeric references.
typedef struct ATSFontFamilyIterator_* ATSFontFamilyIterator;
typedef struct ATSFontIterator_* ATSFontIterator;

// What an iterator's filter selects by.
typedef UInt32 ATSFontFilterSelector;
// The selector says which member of the ATSFontFilter union carries the value. The numbers have
// gaps, so they do not serve as indexes into a dense table.
enum {
  kATSFontFilterSelectorUnspecified = 0,
  kATSFontFilterSelectorGeneration = 3,
  kATSFontFilterSelectorFontFamily = 7,
  kATSFontFilterSelectorFontFamilyApplierFunction = 8,
  kATSFontFilterSelectorFontApplierFunction = 9,
  kATSFileReferenceFilterSelector = 10
};

// The value for ATSFontFilter.version.
enum { kATSFontFilterCurrentVersion = 0 };

#pragma pack(push, 2)

struct ATSFontFilter {
  UInt32 version;
  ATSFontFilterSelector filterSelector;
  // Numbers and pointers share these bytes: reading a member other than the one selected would
  // take a number for an address.
  union {
    ATSGeneration generationFilter;
    ATSFontFamilyRef fontFamilyFilter;
    ATSFontFamilyApplierFunction fontFamilyApplierFunctionFilter;
    ATSFontApplierFunction fontApplierFunctionFilter;
    const FSRef* fontFileRefFilter;
  } filter;
};
typedef struct ATSFontFilter ATSFontFilter;

#pragma pack(pop)

// Notifications of changes to the set of fonts.
typedef struct ATSFontNotificationRefPrivate* ATSFontNotificationRef;
typedef struct ATSFontNotificationInfoRefPrivate* ATSFontNotificationInfoRef;

typedef UInt32 ATSFontNotifyAction;
enum {
  kATSFontNotifyActionFontsChanged = 1,       // the caller activated or deactivated fonts
  kATSFontNotifyActionDirectoriesChanged = 2  // font folders changed: rescan
};

typedef UInt32 ATSFontNotifyOption;
// Options are bits in a word, whereas the actions above are plain numbers.
enum { kATSFontNotifyOptionDefault = 0, kATSFontNotifyOptionReceiveWhileSuspended = 1 << 0 };

// info is reserved and currently always null.
typedef void (*ATSNotificationCallback)(ATSFontNotificationInfoRef info, void* refCon);

ATSGeneration ATSGetGeneration(void);

// Activation. iReserved must be null.
OSStatus ATSFontActivateFromFileSpecification(const FSSpec* iFile, ATSFontContext iContext,
                                              ATSFontFormat iFormat, void* iReserved,
                                              ATSOptionFlags iOptions,
                                              ATSFontContainerRef* oContainer);
OSStatus ATSFontActivateFromFileReference(const FSRef* iFile, ATSFontContext iContext,
                                          ATSFontFormat iFormat, void* iRefCon,
                                          ATSOptionFlags iOptions, ATSFontContainerRef* oContainer);
// iLength counts the bytes at iData, as there is no file to take a size from.
OSStatus ATSFontActivateFromMemory(LogicalAddress iData, ByteCount iLength, ATSFontContext iContext,
                                   ATSFontFormat iFormat, void* iReserved, ATSOptionFlags iOptions,
                                   ATSFontContainerRef* oContainer);
// Takes the container that an activation stored in oContainer, so a caller that means to
// deactivate has to keep it.
OSStatus ATSFontDeactivate(ATSFontContainerRef iContainer, void* iRefCon, ATSOptionFlags iOptions);

// Walking the families and fonts.
OSStatus ATSFontFamilyApplyFunction(ATSFontFamilyApplierFunction iFunction, void* iRefCon);
// Create, call Next until it returns kATSIterationCompleted, then Release. That code is the normal
// end, not a failure. kATSIterationScopeModified means that the fonts changed during the walk:
// Reset and start over, dropping what was gathered so far.
OSStatus ATSFontFamilyIteratorCreate(ATSFontContext iContext, const ATSFontFilter* iFilter,
                                     void* iRefCon, ATSOptionFlags iOptions,
                                     ATSFontFamilyIterator* ioIterator);
// Takes the address of the iterator, whereas Next takes the iterator itself.
OSStatus ATSFontFamilyIteratorRelease(ATSFontFamilyIterator* ioIterator);
// Takes the whole selection again: to repeat the same walk, pass the context, filter and options
// that were given to Create.
OSStatus ATSFontFamilyIteratorReset(ATSFontContext iContext, const ATSFontFilter* iFilter,
                                    void* iRefCon, ATSOptionFlags iOptions,
                                    ATSFontFamilyIterator* ioIterator);
OSStatus ATSFontFamilyIteratorNext(ATSFontFamilyIterator iIterator, ATSFontFamilyRef* oFamily);

OSStatus ATSFontApplyFunction(ATSFontApplierFunction iFunction, void* iRefCon);
// Follows the same order of calls as the family iterator, with the same two codes to tell apart
// from failures.
OSStatus ATSFontIteratorCreate(ATSFontContext iContext, const ATSFontFilter* iFilter, void* iRefCon,
                               ATSOptionFlags iOptions, ATSFontIterator* ioIterator);
OSStatus ATSFontIteratorRelease(ATSFontIterator* ioIterator);
OSStatus ATSFontIteratorReset(ATSFontContext iContext, const ATSFontFilter* iFilter, void* iRefCon,
                              ATSOptionFlags iOptions, ATSFontIterator* ioIterator);
OSStatus ATSFontIteratorNext(ATSFontIterator iIterator, ATSFontRef* oFont);

// Families. The lookups return 0 when nothing matches.
ATSFontFamilyRef ATSFontFamilyFindFromName(CFStringRef iName, ATSOptionFlags iOptions);
// iName is a Pascal string, whose first byte is its length, so a C string passed here would be
// misread.
ATSFontFamilyRef ATSFontFamilyFindFromQuickDrawName(ConstStr255Param iName);
ATSGeneration ATSFontFamilyGetGeneration(ATSFontFamilyRef iFamily);
OSStatus ATSFontFamilyGetName(ATSFontFamilyRef iFamily, ATSOptionFlags iOptions,
                              CFStringRef* oName);
// An array parameter is a bare pointer in C: the caller provides all 256 bytes, one for the length
// and up to 255 for the characters.
OSStatus ATSFontFamilyGetQuickDrawName(ATSFontFamilyRef iFamily, Str255 oName);
TextEncoding ATSFontFamilyGetEncoding(ATSFontFamilyRef iFamily);

// Fonts. The lookups return 0 when nothing matches; names come back as new
// strings that the caller releases.
ATSFontRef ATSFontFindFromName(CFStringRef iName, ATSOptionFlags iOptions);
ATSFontRef ATSFontFindFromPostScriptName(CFStringRef iName, ATSOptionFlags iOptions);
ATSGeneration ATSFontGetGeneration(ATSFontRef iFont);
OSStatus ATSFontGetName(ATSFontRef iFont, ATSOptionFlags iOptions, CFStringRef* oName);
OSStatus ATSFontGetPostScriptName(ATSFontRef iFont, ATSOptionFlags iOptions, CFStringRef* oName);
// The metrics are fractions of the em, to be multiplied by the point size: at 12 points an ascent
// of 0.75 is 9 points, and a descent of -0.25 reaches 3 points below the baseline.
OSStatus ATSFontGetVerticalMetrics(ATSFontRef iFont, ATSOptionFlags iOptions,
                                   ATSFontMetrics* oMetrics);
OSStatus ATSFontGetHorizontalMetrics(ATSFontRef iFont, ATSOptionFlags iOptions,
                                     ATSFontMetrics* oMetrics);
OSStatus ATSFontGetFileSpecification(ATSFontRef iFont, FSSpec* oFile);
OSStatus ATSFontGetFileReference(ATSFontRef iFont, FSRef* oFile);
OSStatus ATSFontGetContainer(ATSFontRef iFont, ATSOptionFlags iOptions,
                             ATSFontContainerRef* oContainer);
// A table by its tag; with a null buffer, *oSize receives the table's size.
OSStatus ATSFontGetTable(ATSFontRef iFont, FourCharCode iTag, ByteOffset iOffset,
                         ByteCount iBufferSize, void* ioBuffer, ByteCount* oSize);

// Notifications. info must be null.
OSStatus ATSFontNotify(ATSFontNotifyAction action, void* info);
// iRefcon comes back as the callback's refCon. Keep what oNotificationRef receives, since
// Unsubscribe takes nothing else.
OSStatus ATSFontNotificationSubscribe(ATSNotificationCallback callback, ATSFontNotifyOption options,
                                      void* iRefcon, ATSFontNotificationRef* oNotificationRef);
OSStatus ATSFontNotificationUnsubscribe(ATSFontNotificationRef notificationRef);

#ifdef __cplusplus
}
#endif

// Two 4-byte numbers and a 4-byte union make 12, which holds only where pointers have 4 bytes.
// With 8-byte pointers the union alone would take 8, the total would be 16, and the header would
// not compile.
static_assert(sizeof(ATSFontFilter) == 12, "ATSFontFilter is 12 bytes");
static_assert(offsetof(ATSFontFilter, filterSelector) == 4, "ATSFontFilter.filterSelector");
static_assert(offsetof(ATSFontFilter, filter) == 8, "ATSFontFilter.filter");
