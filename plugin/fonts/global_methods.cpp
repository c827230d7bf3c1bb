#include "fonts/global_methods.h"

// Registered in this order. A record whose function is still null is known
// to the host by its declaration; the host reports it as not implemented.
REALmethodDefinition globalMethods[kGlobalMethodCount] = {
    {nullptr, nullptr, "ATSFontGenerationVXN as integer", 0},
    {nullptr, nullptr, "ATSFontCountVXN as integer", 0},
    {nullptr, nullptr, "ATSFontFindFromNameVXN(name as String) as ATSFontVXN", 0},
    {nullptr, nullptr, "ATSFontFindFromPostScriptNameVXN(name as string) as ATSFontVXN", 0},
    {nullptr, nullptr, "ATSFontFamilyFindFromNameVXN(name as String) as ATSFontFamilyVXN", 0},
    {nullptr, nullptr,
     "ATSFontFamilyFindFromQuickDrawNameVXN(qdname as string) as ATSFontFamilyVXN", 0},
    {nullptr, nullptr,
     "ATSUFindFontFromNameVXN(name as string, code as integer, platform as integer, script as "
     "integer, language as integer) as integer",
     0},
    {nullptr, nullptr,
     "ATSUFindFontNameVXN(FontID as integer, code as integer, platform as integer, script as "
     "integer, language as integer) as string",
     0},
    {nullptr, nullptr,
     "ATSFontActivateFileVXN(File as FolderItem, OnlyLocal as boolean, Options as integer, byref "
     "FontHandle as integer) as integer",
     0},
    {nullptr, nullptr,
     "ATSFontActivateStringVXN(FontData as string, OnlyLocal as boolean, Options as integer, "
     "byref FontHandle as integer) as integer",
     0},
    {nullptr, nullptr, "ATSFontDeactivateVXN(FontHandle as integer, Options as integer) as integer",
     0},
    {nullptr, nullptr, "ATSFontNotifyVXN(Action as integer) as integer", 0},
};
