#pragma once
// Test doubles that record what the program asked of the desktop: the
// clipboard, the chime, message boxes, opened windows and the process exit.
// Each is safe to use from several threads.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/services.h"
#include "ui/form_model.h"

namespace zr::fake {

class FakeClipboard : public platform::Clipboard {
 public:
  bool setText(const std::string& gbk) override;  // false (and unchanged) while held
  std::optional<std::string> text() override;     // nullopt while held or when empty
  bool setPicture(std::string_view png, int width, int height, std::span<const std::uint32_t> pixels) override;
  std::string picture() const;  // the last picture's PNG file, "" when none

  // While held the clipboard behaves as if another program had it open.
  void setHeldByOther(bool held);
  std::string content() const;               // the text, "" when none
  std::vector<std::string> history() const;  // every text set successfully, in order
  int setCount() const;                      // setText calls, failed ones included

 private:
  mutable std::mutex mutex_;
  std::optional<std::string> content_;
  std::string picture_;
  std::vector<std::string> history_;
  bool held_ = false;
  int sets_ = 0;
};

class FakeSound : public platform::Sound {
 public:
  void playWav(std::span<const std::uint8_t> wav) override;
  std::vector<std::vector<std::uint8_t>> played() const;  // the images, in order
  int playCount() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::vector<std::uint8_t>> played_;
};

class FakeDialogs : public platform::Dialogs {
 public:
  struct Message {
    std::string text, title;
    platform::MessageIcon icon;
  };
  // A file dialog the program opened: which one, and what it was given.
  struct FileAsk {
    bool save = false;
    std::string title, filter, name, extension;
  };
  // Records the box and returns at once, as if OK had been pressed.
  void messageBox(const std::string& text, const std::string& title, platform::MessageIcon icon) override;
  std::vector<Message> messages() const;

  // Records the question (its icon: Information) among the messages and
  // returns the next scripted answer; with none left, as if 否 were chosen.
  bool askYesNo(const std::string& text, const std::string& title) override;
  void answerQuestion(bool yes);
  // The same for the question about changes not saved; with no answer left,
  // as if the box were closed (取消).
  SaveAnswer askSave(const std::string& text, const std::string& title) override;
  void answerSave(SaveAnswer answer);

  // Record the dialog and return at once with the next scripted answer;
  // with none left, as if the player had cancelled it.
  std::optional<std::string> chooseFileToOpen(const std::string& title, const std::string& filter) override;
  std::optional<std::string> chooseFileToSave(const std::string& title, const std::string& filter,
                                              const std::string& name, const std::string& extension) override;
  // The answer of the next file dialog: a path, or nullopt for a cancel.
  void answerFileDialog(std::optional<std::string> path);
  std::vector<FileAsk> fileAsks() const;

 private:
  std::optional<std::string> nextAnswer();

  mutable std::mutex mutex_;
  std::vector<Message> messages_;
  std::vector<FileAsk> fileAsks_;
  std::vector<std::optional<std::string>> answers_;  // in order, the first next
  std::vector<bool> questionAnswers_;
  std::vector<SaveAnswer> saveAnswers_;  // in order, the first next
};

class FakeWindowSystem : public platform::WindowSystem {
 public:
  struct Shown {
    std::shared_ptr<ui::FormModel> form;
    bool topmostNoActivate = false;
  };
  void showForm(std::shared_ptr<ui::FormModel> form, bool topmostNoActivate) override;
  platform::ScreenSize screenSize() const override;

  void setScreenSize(int width, int height);  // 1920x1080 at first
  std::vector<Shown> shown() const;           // every form shown, in order
  // The last form shown of this kind (main or notification), or null.
  std::shared_ptr<ui::FormModel> lastShown(const ui::FormDef& def) const;

 private:
  mutable std::mutex mutex_;
  std::vector<Shown> shown_;
  platform::ScreenSize screen_{1920, 1080};
};

class FakeProcess : public platform::ProcessControl {
 public:
  // Records the code and returns, as the callers expect of a test double.
  void exitNow(int code) override;
  std::optional<int> exitCode() const;  // the first code asked for
  int exitCount() const;
  // Waits until exitNow has been called; false on time-out (real ms).
  bool waitForExit(int timeoutMs) const;
  // Counts the threads that were lowered, each once.
  void lowerThreadPriority() override {
    std::lock_guard lock(mutex_);
    lowered_.insert(std::this_thread::get_id());
  }
  int threadsLowered() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(lowered_.size());
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable exited_;
  std::optional<int> code_;
  int count_ = 0;
  std::set<std::thread::id> lowered_;  // guarded by mutex_
};

}  // namespace zr::fake
