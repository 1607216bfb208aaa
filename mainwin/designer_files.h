// The files a project's designs live in: a form is a folder F holding
// F.vxform (the design), F.vexa (the half the user writes) and F.design.vexa
// (generated); a GUI project is a folder with project.toml, main.vexa, the
// project's theme and a first form. These commands make them and open them.
#pragma once

#include <string>
#include <string_view>

namespace vx {

struct MainWindow;

// Writes the three files of a new form `name` in `folder`/`name` (made with
// its parents); a user half already there is kept. The .vxform path, or ""
// when a write failed (files written before stay).
std::u16string CreateFormFiles(std::u16string_view folder, std::u16string_view name);

// The path of a new design <folder>/<stem>/<stem><extension> for the New
// Form and New Report commands: `given` (only its folder and stem count), or
// asked with the save dialog proposing `proposal` beside the active file. ""
// when the user cancelled, or (told why) when the name is no identifier, a
// reserved word or "form", or the design exists.
std::u16string NewDesignFilePath(MainWindow& window, std::u16string_view given, std::u16string_view proposal,
                                 std::u16string_view extension);

// The New Form command: `path` names the wanted .vxform (only its folder and
// stem count); empty asks with the save dialog. Refuses a name that is no
// identifier, a reserved word or "form", and a form that exists. True when
// the form was made and opened.
bool NewForm(MainWindow& window, std::u16string_view path);

// The .vxform behind the document the user works on (the form, its user half
// or its generated half; else the most recent source tab's) when that file
// exists, else "".
std::u16string CurrentFormFile(MainWindow& window);

// The project file of a GUI project named `name`: the console template with
// the subsystem line switched on for 'gui'.
std::u16string NewGuiProjectToml(std::u16string_view name);
// main.vexa of a GUI project: registers the project's resources, starts the
// toolkit, applies the project's theme and shows the form module `formModule`.
std::u16string MainProgramText(std::u16string_view name, std::u16string_view formModule);

// appTheme/appTheme.vxtheme with its generated module in the project folder,
// unless the theme file is there already. True when the theme file exists
// afterwards (and, when made here, its module was written).
bool CreateProjectTheme(std::u16string_view projectFolder);

// The New Console Project command: `folder` empty asks for it. Writes the
// project file and a console main.vexa, opens the project and main.vexa.
bool NewConsoleProject(MainWindow& window, std::u16string_view folder);

// The New GUI Application command: `folder` empty asks for it. Writes the
// project, its theme and resources and its first form frmMain, opens the project and shows the form.
bool NewGuiProject(MainWindow& window, std::u16string_view folder);

// Save As Project for a form: a project in the folder above the form's own
// folder (opened, not written, when that folder has a project file already),
// whose main program shows the form. True when a project and the form opened.
bool MakeProjectForForm(MainWindow& window, std::u16string_view formFile);

}  // namespace vx
