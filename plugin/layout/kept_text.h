// The text a layout reads. ATSUI keeps only the address of the UTF-16 buffer,
// so the view that owns the buffer lives in a reference-counted holder: the
// object that gave ATSUI the text holds it, and so does every copy of the
// layout, which goes on reading the same buffer after its source has let go.
#pragma once

#include <cstdint>

#include "bridge/plugin_records.h"
#include "layout/text_layout_block.h"

class rbText;

struct KeptText {
  int32_t references;
  rbText* view;
};

// A holder with one reference that owns the view; null when none can be had,
// and the view is then deleted.
KeptText* NewKeptText(rbText* view);
void ShareKeptText(KeptText* kept);  // null allowed
void DropKeptText(KeptText* kept);   // null allowed; the last one deletes the view

// Takes over the caller's reference to the holder and locks the string.
void KeepText(TextLayoutBlock* layout, KeptText* kept, REALstring text);
// Gives up the string's lock and the block's reference to the holder.
void ReleaseText(TextLayoutBlock* layout);
