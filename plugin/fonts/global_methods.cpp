#include "fonts/global_methods.h"

#include "bridge/class_records.h"
#include "fonts/global_functions.h"

// Registered in this order.
REALmethodDefinition globalMethods[kGlobalMethodCount] = {
    MethodRecord("ATSFontGenerationVXN as integer", FontGenerationCount),
    MethodRecord("ATSFontCountVXN as integer", ATSFontCount),
    MethodRecord("ATSFontFindFromNameVXN(name as String) as ATSFontVXN", FontByName),
    MethodRecord("ATSFontFindFromPostScriptNameVXN(name as string) as ATSFontVXN", FontByPSName),
    MethodRecord("ATSFontFamilyFindFromNameVXN(name as String) as ATSFontFamilyVXN", FontFamily),
    MethodRecord("ATSFontFamilyFindFromQuickDrawNameVXN(qdname as string) as ATSFontFamilyVXN",
                 FontFamilyQD),
    MethodRecord("ATSUFindFontFromNameVXN(name as string, code as integer, platform as integer, "
                 "script as integer, language as integer) as integer",
                 FindFontFromName),
    MethodRecord("ATSUFindFontNameVXN(FontID as integer, code as integer, platform as integer, "
                 "script as integer, language as integer) as string",
                 ATSUFindFontNameVXN),
    MethodRecord("ATSFontActivateFileVXN(File as FolderItem, OnlyLocal as boolean, Options as "
                 "integer, byref FontHandle as integer) as integer",
                 FontActivateFile),
    MethodRecord("ATSFontActivateStringVXN(FontData as string, OnlyLocal as boolean, Options as "
                 "integer, byref FontHandle as integer) as integer",
                 FontActivateMemory),
    MethodRecord("ATSFontDeactivateVXN(FontHandle as integer, Options as integer) as integer",
                 FontDeactivate),
    MethodRecord("ATSFontNotifyVXN(Action as integer) as integer", FontNotify),
};
