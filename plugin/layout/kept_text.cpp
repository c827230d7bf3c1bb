/*
 * Counts the holders of a text view: a new one starts at 1, each share adds 1, and the drop that
 * reaches 0 deletes view and holder.
 */
#include "layout/kept_text.h"

#include "bridge/host_services.h"
#include "support/runtime_services.h"
#include "support/string_views.h"

KeptText* NewKeptText(rbText* view) {
  auto* kept = static_cast<KeptText*>(AllocateClearMemory(sizeof(KeptText)));
  if (kept == nullptr) {
    delete view;
    return nullptr;
  }
  kept->references = 1;
  kept->view = view;
  return kept;
}

void ShareKeptText(KeptText* kept) {
  if (kept != nullptr) ++kept->references;
}

void DropKeptText(KeptText* kept) {
  if (kept == nullptr || --kept->references > 0) return;
  delete kept->view;
  FreeMemoryNow(kept);
}

// Overwrites both fields without releasing them, so callers run ReleaseText first.
void KeepText(TextLayoutBlock* layout, KeptText* kept, REALstring text) {
  layout->TextView = kept;
  layout->Text = text;
  REALLockString(text);
}

// The fields are tested separately because a copied layout has a TextView but no Text.
void ReleaseText(TextLayoutBlock* layout) {
  if (layout->Text != nullptr) {
    REALUnlockString(layout->Text);
    layout->Text = nullptr;
  }
  if (layout->TextView != nullptr) {
    DropKeptText(layout->TextView);
    layout->TextView = nullptr;
  }
}
