// The functions behind the global font methods. Host integers are signed
// 32-bit; references, generations and codes cross bit for bit.
#pragma once

#include <cstdint>

#include "bridge/plugin_records.h"

// The catalogue: generation, count and lookups by name (nil for no match).
int32_t FontGenerationCount();
int32_t ATSFontCount();
REALobject FontByName(REALstring name);
REALobject FontByPSName(REALstring name);
REALobject FontFamily(REALstring name);
REALobject FontFamilyQD(REALstring qdname);

// ATSUI's name tables, in both directions.
int32_t FindFontFromName(REALstring name, int32_t code, int32_t platform, int32_t script,
                         int32_t language);
REALstring ATSUFindFontNameVXN(int32_t fontID, int32_t code, int32_t platform, int32_t script,
                               int32_t language);

// Activation; each returns the font services' status, or kNoServiceCall when
// it could not make the call.
int32_t FontActivateFile(REALfolderItem file, uint8_t onlyLocal, int32_t options,
                         int32_t* fontHandle);
int32_t FontActivateMemory(REALstring fontData, uint8_t onlyLocal, int32_t options,
                           int32_t* fontHandle);
int32_t FontDeactivate(int32_t fontHandle, int32_t options);
int32_t FontNotify(int32_t action);
