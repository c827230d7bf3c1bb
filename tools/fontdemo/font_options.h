// The options that choose a font, shared by every command that takes one:
// a name (--font, or the command's FONT operand), or a font file activated for
// this process (--font-file, --face-index), and --bold / --italic.
#pragma once

#include <host/host.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "font_resolution.h"

namespace fontdemo {

// --font NAME (when withFontName), --font-file, --face-index, --bold, --italic.
std::vector<OptionSpec> fontOptions(bool withFontName);

FaceStyle faceStyleOf(const CommandLine& line);

// The font the options name: the face of --font-file, else the name given
// (--font or the command's operand), else the default. Throws FontNotFound or
// a StatusError when the file cannot be activated.
int32_t chosenFont(host::Runtime& runtime, const CommandLine& line,
                   const std::optional<std::string>& name, const std::string& defaultName);

// The font of a command whose FONT operand is optional with --font-file.
int32_t operandFont(host::Runtime& runtime, const CommandLine& line);

// Activates the file's fonts for this process and gives their container;
// throws a StatusError naming the file when that fails.
int32_t activateFontFile(host::Runtime& runtime, const std::string& path);

// Activates the file for this process and gives the font ID of its face
// number faceIndex, in the order the catalogue lists them.
int32_t activatedFace(host::Runtime& runtime, const std::string& path, int32_t faceIndex);

}  // namespace fontdemo
