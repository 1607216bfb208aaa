// The main window's side of a project's resources: where the resources file
// lives, making it for a new project, regenerating its module, registering
// its names with the IDE's own toolkit host (so previews show them), copying
// the files not built in beside a built program, the Resource Center run
// (as a command and as the designers' picker), saving what it changed
// through every file that depends on it, and the Windows application icon.
//
// Every path taken from a project's files (a resource's file name) is used
// only when it is a bare file name: a hand-edited file never makes these
// commands read, write or delete outside the project's folders.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct DesignSurface;
struct ResourceCenter;
struct VX_FORM;

namespace vx {

struct MainWindow;
struct ResourceDoc;

// The project's appResources/appResources.vxres; "" with no project open.
std::u16string ProjectResourcesPath(const MainWindow& window);

// Makes appResources/appResources.vxres ("format = 1") and its generated
// module in the project folder unless the file is there already. True when
// the file exists afterwards (and, when made here, its module was written).
bool CreateProjectResources(std::u16string_view projectFolder);

// Checks the resources text and writes its generated module beside `path`
// unless it is current. A problem or a failed write goes to the status bar
// and gives false.
bool RegenerateResourcesCode(MainWindow& window, const std::u16string& path, const std::u16string& text);

// Forgets the names registered before and registers every resource of the
// open project's file as "res:" + name standing for its file in files/.
void RegisterProjectResources(MainWindow& window);
// The same, then every open form designer shows its controls again with
// the names registered now.
void RefreshProjectResources(MainWindow& window);

// After a build that succeeded: the files of resources not built in go into
// resources/ beside the program (made only when there is one to copy).
void CopyBuildResources(MainWindow& window, const std::u16string& programPath);

// Appends every .vxform and .vxtheme file below the folder, depth first in
// listing order; folders starting with ".", and those named out or files
// (any case), are skipped, and at most 8 levels below the top are searched.
void ListDesignFiles(const std::string& folder, std::vector<std::string>& out, int32_t depth);

// The Resource Center. `kind` is "" for the plain command (no Select), or
// "image" / "font" for a picker whose value is `current`. True means: replace
// the caller's value with `picked` (which may be empty). `parent` none: the
// main window.
bool OpenResourceCenter(MainWindow& window, std::u16string_view kind, std::u16string_view current,
                        std::u16string& picked, VX_FORM* parent);

// The form designer's image picker: the Resource Center for the property
// `property` of the surface (its inspector row name, "@Icon" for the form's
// icon), which counts as the asking designer while it runs.
bool PickDesignerResource(void* data, DesignSurface* surface, std::u16string_view kind, std::u16string_view current,
                          std::u16string_view property, std::u16string& picked);

// Saves what a Resource Center run changed: the file, its module, the icon,
// the files of removed resources, the host's names, the references to
// renamed resources (in the design files and the reports) and the
// registration call in main.vexa.
void SaveResources(MainWindow& window, ResourceCenter& center);

// The places of the project's design files and reports (a report's image
// item by its id) that refer to the resource, joined by ", "; "" when none. The property the designer's picker is open
// for does not count as a use.
std::u16string ResourceWhereUsed(MainWindow& window, std::u16string_view name);

// app.ico and app.rc beside the resources file from the image marked as the
// application icon, and appResources/app.rc in the target's Windows
// resources of the project file; all removed again when no icon is set.
// False when an icon could not be made (the status line says why).
bool ApplyAppIcon(MainWindow& window, const ResourceDoc& doc, const std::u16string& resourcesPath);

}  // namespace vx
