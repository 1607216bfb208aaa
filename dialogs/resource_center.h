// The Resource Center: the modal dialog in which the user lists, adds,
// previews, renames and removes a project's resources (appResources.vxres
// and its files/ folder), marks the Windows application icon, and, opened
// with a kind, picks one resource for a property ("res:" + name).
//
// The dialog reads the .vxres file itself and edits the document at once;
// the caller saves it afterwards when it changed or a resource was chosen.
// A file that exists but does not read opens as an empty list with the
// reason shown, and `readable` stays false: saving that empty document would
// replace every resource the file lists, so the caller must not save it.
#pragma once

#include <cstdint>
#include <string>

#include "design/resources/resources.h"

struct VX_FORM;
struct VX_WIDGET;
struct TTF_Font;

struct ResourceCenter {
  VX_FORM* form = nullptr;
  std::string folder;       // of the .vxres file
  vx::ResourceDoc doc;
  bool readable = true;     // false: the file did not read and must not be saved over
  std::u16string kindFilter;  // "" to manage; "image" or "font" to pick
  std::u16string result;      // the reference chosen with Select, or ""
  vx::ResourceEdits edits;    // renames, removed and added files
  std::u16string savedText;   // WriteResToml of the document as read
  bool chosen = false;
  bool modal = false;
  bool busy = false;
  int32_t current = -1;
  TTF_Font* sampleFont = nullptr;
  // Set by the caller.
  // The .vxres file's text in an editor tab, read instead of the disk's so
  // that the save after the dialog keeps the tab's unsaved edits; null when
  // the file is not open.
  const std::u16string* openText = nullptr;
  void* userData = nullptr;
  bool (*confirm)(void* userData, const std::u16string& question) = nullptr;
  std::u16string (*pickFiles)(void* userData) = nullptr;  // paths separated by line feeds
  std::u16string (*usedBy)(void* userData, const std::u16string& name) = nullptr;
  // The controls.
  VX_WIDGET* list = nullptr;
  VX_WIDGET* nameLabel = nullptr;
  VX_WIDGET* nameBox = nullptr;
  VX_WIDGET* embedCheck = nullptr;
  VX_WIDGET* iconCheck = nullptr;
  VX_WIDGET* message = nullptr;
  VX_WIDGET* preview = nullptr;
  VX_WIDGET* picture = nullptr;
  VX_WIDGET* sample = nullptr;
  VX_WIDGET* info = nullptr;
  VX_WIDGET* addButton = nullptr;
  VX_WIDGET* removeButton = nullptr;
  VX_WIDGET* selectButton = nullptr;
  VX_WIDGET* closeButton = nullptr;
};

// Builds and shows the dialog over the owner; `form` stays null when the
// form cannot be made.
void BuildResourceCenter(ResourceCenter& rc, VX_FORM* owner, const std::string& folder,
                         const std::u16string& kindFilter, const std::u16string& currentRef);
// Runs it modally; true when it was closed with Select.
bool RunResourceCenter(ResourceCenter& rc);
bool ResourceCenterChanged(const ResourceCenter& rc);
void DestroyResourceCenter(ResourceCenter& rc);

// What the controls do, for the dialog's own callbacks and its tests.
void FillResourceList(ResourceCenter& rc, int32_t entry);
void ShowResourceDetails(ResourceCenter& rc);
void AddResourcesFromPicker(ResourceCenter& rc);
void RemoveCurrentResource(ResourceCenter& rc);
// Commits the name box; the problem shown, or "" when the name was taken.
std::u16string CommitResourceNameBox(ResourceCenter& rc);
// Select (true) or Close; false when the dialog stays open with a problem shown.
bool CloseResourceCenter(ResourceCenter& rc, bool select);
void LayoutResourceCenter(ResourceCenter& rc);
// "{} bytes" below 1024, else "{} K" rounded.
std::u16string ResourceSizeText(uint64_t bytes);
