#pragma once
// The platform services the core uses, each a small interface with a real
// implementation (platform/win32, platform/posix) and a test double
// (platform/fake). Text is GBK throughout.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/dates.h"
#include "ui/ui_thread.h"

namespace zr::ui {
class FormModel;
}
namespace zr::web {
class HttpTransport;
}

namespace zr::platform {

// A moment of the local clock, to the second.
struct LocalTime {
  text::Date date;
  int hour = 0, minute = 0, second = 0;
  friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual text::Date today() const = 0;         // local date
  virtual std::uint32_t tickCount() const = 0;  // milliseconds, 32-bit, wrapping
  // The local date and time of day, read at once. A clock that keeps only
  // the day says its midnight.
  virtual LocalTime now() const { return {today()}; }
};

// Files by the program's fixed Windows paths ("D:\计划区.txt", GBK). The real
// service maps them to the file system (on Windows, the paths themselves, or
// the folder start-up chose instead of drive D:, shell::HomedFiles); the test
// one keeps them in a folder of the test or in memory.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual std::optional<std::string> readFile(const std::string& path) = 0;
  // Whether the file is there, readable or not: one that another program
  // holds is not a missing file. Without a way to tell, what can be read.
  virtual bool exists(const std::string& path) { return readFile(path).has_value(); }
  // Writes the whole file at once: a temporary file beside it, then moved over
  // the old one, so a failed write never leaves it half written.
  virtual bool writeFileAtomic(const std::string& path, std::string_view bytes) = 0;
  // Adds the bytes at the end of the file, making it when missing. A failed
  // append may leave part of the bytes written; what was there before stays.
  // Without an append of its own, the file is read and written whole.
  virtual bool appendFile(const std::string& path, std::string_view bytes) {
    const std::optional<std::string> old = readFile(path);
    if (!old && exists(path)) return false;
    return writeFileAtomic(path, old.value_or(std::string()) + std::string(bytes));
  }
  // The names (GBK) of the files in a folder ("D:\计划区备份\", ending in
  // '\'), in no order and without its subfolders; none when it is missing or
  // cannot be read. A service without folders of its own lists none.
  virtual std::vector<std::string> listFiles(const std::string& folder) {
    (void)folder;
    return {};
  }
  // Removes the file; false when it is still there afterwards.
  virtual bool removeFile(const std::string& path) { return !exists(path); }
  // Makes the folder (ending in '\') unless it is there; false when it is
  // not there afterwards. A service without folders of its own has them all.
  virtual bool makeFolder(const std::string& folder) {
    (void)folder;
    return true;
  }
  // The service for a path the player chose in an Open or Save As dialog:
  // the path as it is, never taken for one of the program's own files. A
  // service that maps the program's paths elsewhere hands out the one it
  // stands on.
  virtual FileSystem& chosenFiles() { return *this; }
};

// What start-up asks of the machine to choose the folder of the program's
// files. Folders are GBK and end in '\'.
enum class DriveKind { Missing, Optical, Other };

class FilePlaces {
 public:
  virtual ~FilePlaces() = default;
  // The kind of the drive of a root folder ("D:\").
  virtual DriveKind driveKind(const std::string& root) = 0;
  // Whether a new file can be made in the folder: one is made and removed again.
  virtual bool canWriteIn(const std::string& folder) = 0;
  // The folder of the program's executable; empty when it cannot be told or
  // has no GBK name.
  virtual std::string programFolder() = 0;
  // The user's local application data (%LOCALAPPDATA%); empty when unknown.
  virtual std::string localAppData() = 0;
  // Makes the folder unless it is there; false when it is not there afterwards.
  virtual bool makeFolder(const std::string& folder) = 0;
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces the clipboard's content; false when it could not be opened.
  virtual bool setText(const std::string& gbk) = 0;
  virtual std::optional<std::string> text() = 0;
  // Replaces the clipboard's content with a picture: its PNG file and its
  // pixels (0xRRGGBB, rows top first) for the programs that take a bitmap.
  // False when it could not be opened (or holds text only).
  virtual bool setPicture(std::string_view png, int width, int height, std::span<const std::uint32_t> pixels) {
    (void)png, (void)width, (void)height, (void)pixels;
    return false;
  }
};

class Sound {
 public:
  virtual ~Sound() = default;
  // Plays a WAV image once without waiting; failures are silent.
  virtual void playWav(std::span<const std::uint8_t> wav) = 0;
};

enum class MessageIcon { Information, Error };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A modal message box with one OK button; returns when it is closed.
  virtual void messageBox(const std::string& text, const std::string& title, MessageIcon icon) = 0;
  // A modal question with the buttons 是 and 否: whether 是 was chosen. 否
  // is the default button, and closing the box answers it too.
  virtual bool askYesNo(const std::string& text, const std::string& title) = 0;
  // A modal question about changes not saved, with the buttons 是 (save), 否
  // (do not save) and 取消; closing the box answers 取消.
  enum class SaveAnswer { Save, Discard, Cancel };
  virtual SaveAnswer askSave(const std::string& text, const std::string& title) = 0;
  // The common Open dialog, owned by the active window: the full path of the
  // file chosen (GBK), or nothing when the player cancelled it or the path
  // has no GBK name. filter: "名称|*.txt;*.csv|名称|*.*", name and patterns
  // in turn, the first pair chosen at first.
  virtual std::optional<std::string> chooseFileToOpen(const std::string& title, const std::string& filter) = 0;
  // The Save As dialog, which asks before an existing file is replaced:
  // offered the name (GBK) in the folder last used; extension (without its
  // dot) is added to a name typed without one.
  virtual std::optional<std::string> chooseFileToSave(const std::string& title, const std::string& filter,
                                                      const std::string& name, const std::string& extension) = 0;
};

struct ScreenSize {
  int width = 0, height = 0;
};

// Opens forms as windows (or, headless, records them).
class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  // Creates the native window for an opened form model; any thread. The view
  // keeps the model alive until the window is destroyed.
  virtual void showForm(std::shared_ptr<ui::FormModel> form, bool topmostNoActivate) = 0;
  virtual ScreenSize screenSize() const = 0;  // primary display, whole screen
};

class ProcessControl {
 public:
  virtual ~ProcessControl() = default;
  // Ends the process at once with the code. A test double may record the
  // call and return; callers return right after it.
  virtual void exitNow(int code) = 0;
  // The calling thread runs below normal priority from now on (a searching
  // thread, so that the window stays quick while every core searches).
  virtual void lowerThreadPriority() = 0;
};

// The program's icon in the notification area, and the main window's part
// in it: minimised into the tray, flashed on the taskbar. UI thread.
class Tray {
 public:
  virtual ~Tray() = default;
  // Shows the icon with the tip (GBK; what the tray holds of it), or changes
  // the tip of the icon shown.
  virtual void setTip(const std::string& tip) = 0;
  // A balloon over the icon; nothing when the icon is not shown.
  virtual void balloon(const std::string& title, const std::string& text) = 0;
  // Takes the icon away until the next setTip.
  virtual void remove() = 0;
  // Whether the main window is minimised, onto the taskbar or into the tray.
  virtual bool mainWindowMinimised() = 0;
  // Flashes the main window's taskbar button until the window comes to the front.
  virtual void flashMainWindow() = 0;
  // On: minimising the main window hides it in the tray, off the taskbar,
  // until a click on the icon brings it back. Off: minimised as usual.
  virtual void setMinimiseToTray(bool on) = 0;

  // A tray that does nothing, for services made without one.
  static Tray& none();
};

inline Tray& Tray::none() {
  class NoTray final : public Tray {
   public:
    void setTip(const std::string&) override {}
    void balloon(const std::string&, const std::string&) override {}
    void remove() override {}
    bool mainWindowMinimised() override { return false; }
    void flashMainWindow() override {}
    void setMinimiseToTray(bool) override {}
  };
  static NoTray tray;
  return tray;
}

struct Services {
  Clock& clock;
  ui::UiThread& ui;
  FileSystem& files;
  Clipboard& clipboard;
  Sound& sound;
  Dialogs& dialogs;
  WindowSystem& windows;
  ProcessControl& process;
  web::HttpTransport& http;
  Tray& tray = Tray::none();
};

}  // namespace zr::platform
