/*
 * Implements the recording doubles for clipboard, sound, dialogs, windows and process exit; each
 * class guards its own state with its own mutex. The dialog double replays scripted answers from
 * queues filled by answerQuestion, answerSave and answerFileDialog. It records each question or
 * file dialog before taking an answer, so a test can see what was asked even when the queue has
 * run dry. FakeProcess pairs its exit counter with a condition variable, so a test thread can
 * block until another thread calls exitNow.
 */
#include "platform/fake/recorders.h"

#include <chrono>

namespace zr::fake {

bool FakeClipboard::setText(const std::string& gbk) {
  std::lock_guard lock(mutex_);
  ++sets_;
  if (held_) return false;
  content_ = gbk;
  history_.push_back(gbk);
  return true;
}

std::optional<std::string> FakeClipboard::text() {
  std::lock_guard lock(mutex_);
  if (held_) return std::nullopt;
  return content_;
}

bool FakeClipboard::setPicture(std::string_view png, int width, int height, std::span<const std::uint32_t> pixels) {
  std::lock_guard lock(mutex_);
  // The pixel span must hold exactly width times height entries, so 3x2 needs 6. A held clipboard
  // or a non-positive size fails without touching the stored picture or text.
  if (held_ || width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return false;
  picture_ = png;
  // The picture replaces the text, so text() then gives nullopt and content() gives "". History
  // keeps the earlier texts.
  content_.reset();
  return true;
}

std::string FakeClipboard::picture() const {
  std::lock_guard lock(mutex_);
  return picture_;
}

void FakeClipboard::setHeldByOther(bool held) {
  std::lock_guard lock(mutex_);
  held_ = held;
}

std::string FakeClipboard::content() const {
  std::lock_guard lock(mutex_);
  return content_.value_or(std::string());
}

std::vector<std::string> FakeClipboard::history() const {
  std::lock_guard lock(mutex_);
  return history_;
}

int FakeClipboard::setCount() const {
  std::lock_guard lock(mutex_);
  return sets_;
}

void FakeSound::playWav(std::span<const std::uint8_t> wav) {
  std::lock_guard lock(mutex_);
  // Copies the bytes, because the caller's span need not outlive the call.
  played_.emplace_back(wav.begin(), wav.end());
}

std::vector<std::vector<std::uint8_t>> FakeSound::played() const {
  std::lock_guard lock(mutex_);
  return played_;
}

int FakeSound::playCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(played_.size());
}

void FakeDialogs::messageBox(const std::string& text, const std::string& title, platform::MessageIcon icon) {
  std::lock_guard lock(mutex_);
  messages_.push_back({text, title, icon});
}

std::vector<FakeDialogs::Message> FakeDialogs::messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

bool FakeDialogs::askYesNo(const std::string& text, const std::string& title) {
  std::lock_guard lock(mutex_);
  // Questions go into the same list as message boxes, always tagged Information.
  messages_.push_back({text, title, platform::MessageIcon::Information});
  if (questionAnswers_.empty()) return false;
  const bool yes = questionAnswers_.front();
  // Answers are consumed in the order they were queued.
  questionAnswers_.erase(questionAnswers_.begin());
  return yes;
}

platform::Dialogs::SaveAnswer FakeDialogs::askSave(const std::string& text, const std::string& title) {
  std::lock_guard lock(mutex_);
  messages_.push_back({text, title, platform::MessageIcon::Information});
  if (saveAnswers_.empty()) return SaveAnswer::Cancel;
  const SaveAnswer answer = saveAnswers_.front();
  saveAnswers_.erase(saveAnswers_.begin());
  return answer;
}

void FakeDialogs::answerSave(SaveAnswer answer) {
  std::lock_guard lock(mutex_);
  saveAnswers_.push_back(answer);
}

void FakeDialogs::answerQuestion(bool yes) {
  std::lock_guard lock(mutex_);
  questionAnswers_.push_back(yes);
}

std::optional<std::string> FakeDialogs::chooseFileToOpen(const std::string& title, const std::string& filter) {
  std::lock_guard lock(mutex_);
  // An Open dialog records no name and no extension.
  fileAsks_.push_back({false, title, filter, {}, {}});
  return nextAnswer();
}

std::optional<std::string> FakeDialogs::chooseFileToSave(const std::string& title, const std::string& filter,
                                                         const std::string& name, const std::string& extension) {
  std::lock_guard lock(mutex_);
  fileAsks_.push_back({true, title, filter, name, extension});
  return nextAnswer();
}

void FakeDialogs::answerFileDialog(std::optional<std::string> path) {
  std::lock_guard lock(mutex_);
  answers_.push_back(std::move(path));
}

std::vector<FakeDialogs::FileAsk> FakeDialogs::fileAsks() const {
  std::lock_guard lock(mutex_);
  return fileAsks_;
}

// Runs with mutex_ already held by the chooser methods and takes no lock of its own.
std::optional<std::string> FakeDialogs::nextAnswer() {
  if (answers_.empty()) return std::nullopt;
  std::optional<std::string> answer = std::move(answers_.front());
  answers_.erase(answers_.begin());
  return answer;
}

void FakeWindowSystem::showForm(std::shared_ptr<ui::FormModel> form, bool topmostNoActivate) {
  std::lock_guard lock(mutex_);
  shown_.push_back({std::move(form), topmostNoActivate});
}

platform::ScreenSize FakeWindowSystem::screenSize() const {
  std::lock_guard lock(mutex_);
  return screen_;
}

void FakeWindowSystem::setScreenSize(int width, int height) {
  std::lock_guard lock(mutex_);
  screen_ = {width, height};
}

std::vector<FakeWindowSystem::Shown> FakeWindowSystem::shown() const {
  std::lock_guard lock(mutex_);
  return shown_;
}

std::shared_ptr<ui::FormModel> FakeWindowSystem::lastShown(const ui::FormDef& def) const {
  std::lock_guard lock(mutex_);
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
    // Matches by the address of the form's definition, so only that same FormDef object counts.
    // Scanning from the back finds the newest form.
    if (&it->form->def() == &def) return it->form;
  }
  return nullptr;
}

void FakeProcess::exitNow(int code) {
  std::lock_guard lock(mutex_);
  // Later calls keep the first code but still raise the count and wake waiters.
  if (!code_) code_ = code;
  ++count_;
  exited_.notify_all();
}

std::optional<int> FakeProcess::exitCode() const {
  std::lock_guard lock(mutex_);
  return code_;
}

int FakeProcess::exitCount() const {
  std::lock_guard lock(mutex_);
  return count_;
}

bool FakeProcess::waitForExit(int timeoutMs) const {
  std::unique_lock lock(mutex_);
  // The predicate absorbs spurious wakeups. It returns true at once if exitNow already ran before
  // the wait began.
  return exited_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return count_ > 0; });
}

}  // namespace zr::fake
