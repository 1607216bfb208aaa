// The About dialog: the program's picture, name, version, tagline, a notice
// and two link rows, with an OK button. Modal; one record at a time.
#pragma once

#include <cstdint>
#include <string>

struct VX_FORM;
struct VX_WIDGET;

// Allocated zeroed by the main window; freed by it after DestroyAboutDialog.
struct AboutDialog {
  VX_FORM* Form = nullptr;
  VX_WIDGET* Picture = nullptr;
  VX_WIDGET* NameLabel = nullptr;
  VX_WIDGET* VersionLabel = nullptr;
  VX_WIDGET* TaglineLabel = nullptr;
  VX_WIDGET* NoticeLabel = nullptr;
  VX_WIDGET* WebsiteLabel = nullptr;
  VX_WIDGET* SourceLabel = nullptr;
  VX_WIDGET* OkButton = nullptr;
  bool Running = false;
};

// Builds and shows the dialog with the focus on OK; without a form nothing is made.
void ShowAboutDialog(AboutDialog& dialog, VX_FORM* owner);
void RunAboutDialog(AboutDialog& dialog);
void DestroyAboutDialog(AboutDialog& dialog);
void LayoutAboutDialog(AboutDialog& dialog);
// A label showing the format with {} replaced by the display text, which links to the target.
VX_WIDGET* AddLinkRow(VX_WIDGET* parent, const std::u16string& format, const std::u16string& display,
                      const std::u16string& target);
