#pragma once
// The texts the program tells the user: the messages of the status bar's two
// parts, the dialogs' texts and captions, and the captions it sets while it
// runs. Each is written once, in messages.cpp, and converted to GBK once; a
// text with a part filled in at run time is put together here as well.
// Texts that are data (form captions, the plan lines, the clipboard texts,
// the fetcher's answer) stay with the code that owns them.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zr::msg {

// Notice part of the status bar (shell::kNoticePart): "温馨提示：...".

// Retrieval of the draw list.
const std::string& fetchingDraws();
const std::string& retrievalDone();
// No page came, or the pages came and held no draw.
const std::string& noDrawRetrieved();
// Some days' pages did not come: the first of them, and how many there were.
std::string daysMissing(const std::string& firstDay, long long count);
const std::string& badDateFormat();
const std::string& dateRangeTooLong();

// The draw history (开奖历史.csv).
// The file is there and cannot be read: the program goes on with what it holds.
const std::string& historyUnreadable();
// A backtest period whose window's repeated draws no base set can meet
// under the limits: its plan line, after the period.
const std::string& backtestNoSetPossible();
// Added to a notice: the file could not be written.
const std::string& historyUnwritable();
// Added to a notice: a site gave draws otherwise than the history keeps
// them (the first of them, and how many); the history's number stays.
std::string historyDisagrees(const std::string& day, const std::string& period, long long count);

// Draw monitor.
const std::string& automaticDrawOn();
// Automatic mode chosen with an interval that gives no poll period.
const std::string& pollIntervalInvalid();
const std::string& manualDrawOn();
const std::string& checkingForDraw();  // the one "温馨提醒："
const std::string& portalNoAnswer();
const std::string& noNewDraw();

// Start-up without a portal set: where to set it.
const std::string& portalNotSet();

// Results sources.
// Said after a notice when the draws came from sources other than the
// first: their names (GBK), joined.
std::string fromSources(const std::vector<std::string>& names);
// Configured sources that cannot be used: the first one's name and how many.
std::string sourcesSkipped(const std::string& firstName, long long count);
// What is wrong with a source (named in GBK).
const std::string& sourceNameEmpty();
std::string sourceAddressEmpty(const std::string& name);
std::string sourceAddressNoDay(const std::string& name);
std::string sourceAddressMalformed(const std::string& name);
std::string sourceTemplateFields(const std::string& name);
std::string sourceTemplateNoTextFirst(const std::string& name);
std::string sourceTemplateNoTextAfterField(const std::string& name);
std::string sourceTemplateTooLong(const std::string& name, long long maxBytes);
std::string sourceUnknownEncoding(const std::string& name, const std::string& encoding);
const std::string& proxyMalformed();

// Manual entry: a draw typed without a period or a number.
const std::string& periodAndNumberNeeded();

// Importing draws from a file or the clipboard: why a line cannot be read.
const std::string& importFieldCount();
const std::string& importBadDate();
const std::string& importBadPeriod();
const std::string& importBadNumber();
const std::string& importUnclosedQuote();
// A line of a period and a number, with no day given and none in the file's name.
const std::string& importDayNeeded();
// Every line was read and none held a draw.
const std::string& importNoDraws();
// The import refused, at a 1-based line (0: not at a line), for a reason above.
std::string importRefused(long long line, const std::string& reason);
// The import done: draws added to the history, already there with the same
// number, and already there with another number.
std::string importDone(long long added, long long already, long long disagreeing);

// The 导入开奖 window.
// The Open dialog's title and its filter (Dialogs::chooseFileToOpen).
const std::string& importFileTitle();
const std::string& importFileFilter();
const std::string& importRunning();
// The chosen file (its path, GBK) could not be read.
std::string importFileUnreadable(const std::string& path);
const std::string& importClipboardEmpty();
// The window's day box holds something that is not a date.
const std::string& importBadDay();
// Added on a line of its own after importDone: some of the draws lie outside
// the main window's date range, so the list does not show them.
const std::string& importOutsideRange();

// Lotteries other than the built-in one (sections [彩种:名称]).
// Reasons the import refuses a line of such a lottery (for importRefused):
// periods of three and of four digits in one file, a period beyond the day.
const std::string& importMixedPeriods();
std::string importPeriodOutsideDay(long long drawsPerDay);
// What is wrong with a lottery of the settings file (GBK name and text).
std::string lotteryBadName(const std::string& name);
std::string lotteryBadDrawsPerDay(const std::string& name, const std::string& written);
std::string lotteryDuplicate(const std::string& name);
// The notice of a lottery that cannot be played: one of the three above.
std::string lotterySkipped(const std::string& problem);
// After a retrieval: rows whose period lies beyond the lottery's day (the
// first, and how many), kept out of the history.
std::string periodsOutsideDay(const std::string& day, const std::string& period, long long count,
                              long long drawsPerDay);
// The main window plays another lottery; its choice could not be saved.
std::string lotteryChosen(const std::string& name);
const std::string& lotteryNotSaved();
// The name a lottery added in the sources window starts with: 彩种N.
std::string lotteryNewName(long long n);
// The sources window closed with changes not saved: the question and its caption.
const std::string& sourcesAskSave();
const std::string& sourcesAskSaveTitle();

// The 导出 window.
// The Save As dialogs' titles, their filter and the names they offer.
const std::string& exportDrawsTitle();
const std::string& exportPlanTitle();
const std::string& exportFilter();
// 开奖历史_yyyymmdd-yyyymmdd.csv of two days written yyyy-mm-dd.
std::string exportDrawsFileName(const std::string& first, const std::string& last);
const std::string& exportPlanFileName();
// The two day boxes are not dates, or the first lies after the last.
const std::string& exportBadRange();
// The history holds no draw of the days (yyyy-mm-dd).
std::string exportNoDraws(const std::string& first, const std::string& last);
const std::string& exportPlanEmpty();
// Written: how many draws or plan rows, and where (the path, GBK).
std::string exportDrawsDone(long long draws, const std::string& path);
std::string exportPlanDone(long long rows, const std::string& path);
// The file could not be written; nothing was.
std::string exportFailed(const std::string& path);

// The 恢复计划 window.
// A backup's size in the list.
std::string backupSize(long long bytes);
// The folder holds no backup yet.
const std::string& restoreNoBackups();
const std::string& restoreChooseOne();
// The question before a restore (the backup's moment, as the list shows
// it; how many lines of the plan area the backup does not hold, and the
// first of them, GBK) and its caption.
std::string restoreQuestion(const std::string& when, long long lost = 0, const std::string& firstLost = {});
const std::string& restoreCaption();
// Restored; copyWhen: the moment of the copy that holds the area's text
// before (empty when the area was empty).
std::string restoreDone(const std::string& when, const std::string& copyWhen = {});
const std::string& restoreUnreadable();
// The plan area's text could not be copied first; nothing was restored.
const std::string& restoreNotBackedUp();

// The plan's line for a draw that passed without numbers, after its period
// and "期:": the reason, one of the four below, in a note that the
// statistics do not count it.
std::string planNoNumbers(const std::string& reason);
const std::string& planNoNumbersRunning();
const std::string& planNoNumbersStopped();
const std::string& planNoNumbersRefused();
const std::string& planNoNumbersEmpty();

// Searches: the attempt a search has reached. Said at every attempt, so it
// is written into `into`, whose storage is reused.
void searchAttempt(std::string& into, long long attempt);

// Settings file: it is there but could not be read.
const std::string& settingsUnreadable();
// The system menu's options could not be written into the settings file.
const std::string& optionsNotSaved();
// At start-up the settings file is there but cannot be read: the window
// starts as it opens at first, and the file is left alone.
const std::string& settingsUnreadableAtStart();

// 方案 (named conditions). Names and paths are GBK.
// The status bar's 方案 part: the current one's name, with a star when the
// boxes differ from it; or none.
std::string schemeShown(std::string_view name, bool changed);
const std::string& schemeNone();
const std::string& schemeNameEmpty();
std::string schemeNameBad(std::string_view name);
std::string schemeNameTooLong(std::string_view name);
// A 方案 was chosen, or its file read, and it is not what it should be; the
// boxes keep what they had.
std::string schemeMissing(std::string_view name);
std::string schemeUnreadable(std::string_view path);
std::string schemeNoKnownKey(std::string_view path);
std::string schemeLoaded(std::string_view name);
std::string schemeSaved(std::string_view name);
std::string schemeNotSaved(std::string_view name);
// Asked before a 方案 of the name is written over.
std::string schemeOverwriteQuestion(std::string_view name);
const std::string& schemeSaveCaption();
std::string schemeDeleteQuestion(std::string_view name);
const std::string& schemeDeleteCaption();
std::string schemeDeleted(std::string_view name);
std::string schemeNotDeleted(std::string_view name);
std::string schemeRenamed(std::string_view from, std::string_view to);
std::string schemeNameTaken(std::string_view name);
const std::string& schemeChooseOne();
std::string schemeImported(std::string_view name);
std::string schemeExported(std::string_view path);
const std::string& schemeNotExported();
const std::string& schemeImportTitle();
const std::string& schemeExportTitle();
const std::string& schemeFileFilter();
// Plan file: the plan area could not be written.
const std::string& planNotSaved();
// A copy of the plan file into 计划区备份 could not be written.
const std::string& planBackupFailed();
// Start-up found no drive D: to write on: the folder (GBK) the plan file and
// the settings file live in instead.
std::string planKeptIn(const std::string& folder);
// The draw window asks for more draws than the draw list's rows.
std::string tooFewDraws(long long rows);

// Search part of the status bar (shell::kSearchPart): "搜索提示：...".

// The part's bare prefix: a search has begun and has nothing to say yet.
const std::string& searchBegun();
// How many base sets the search has found so far.
std::string baseSetsFound(long long found);
const std::string& searchFinished();
const std::string& searchStopped();
// The last-three result was replaced by the numbers it lacked.
const std::string& resultInverted();

// Why a search is refused before it starts.
// A "二选一：" group filled in other than by one whole pair.
const std::string& limitsConflict();
// A size bound above the mode's universe.
const std::string& sizeAboveUniverse();
// Both size bounds at 0 or below.
const std::string& sizeRangeInvalid();
const std::string& windowNotPositive();
// A lower bound above the draw window, of a limit pair named by its group
// (0 count, 1 current run, 2 longest run, as ui::ModeSettings::groups) and
// its side (the hits or the misses pair).
std::string lowerBoundAboveWindow(std::size_t group, bool misses);

// Nothing to search: the mode's 大底个数 is empty or 0 (lastTwo: 后二's box).
std::string setCountMissing(bool lastTwo);

// Why no base set can meet the limits on the draws of the window, proved
// before the search starts. Places count from 1, the newest draw.
// Two draws of the same text (GBK) that the limits need one a hit and the
// other a miss; hitOf: 0 the first must hit, 1 the second, -1 either.
std::string windowSameDraw(long long first, long long second, const std::string& text, int hitOf);
// The hits the limits need are more numbers than the largest set holds.
std::string windowSetTooSmall(long long most);
// The misses the limits need are more than the smallest set leaves out.
std::string windowSetTooLarge(long long fewest);
// The limits fail on every window of this length.
const std::string& windowLimitsNeverMet();
// The repeats of the window together, no single pair.
const std::string& windowRepeatedDraws();
// The draw list holds no draw, and the empty window fails the limits.
const std::string& windowNoDraws();
// The window could not be decided in time: the search runs anyway.
const std::string& windowUndecided();

// Dialogs.

// Settings saved: the text and its caption.
const std::string& settingsSaved();
const std::string& settingsSavedCaption();
// Settings not saved: the text and its caption.
const std::string& settingsNotSaved();
const std::string& errorCaption();

// The results sources window.

// The hints under the address and the row template: for the built-in
// source, and for the others.
const std::string& sourcesBuiltInAddressHint();
const std::string& sourcesAddressHint();
const std::string& sourcesBuiltInTemplateHint();
const std::string& sourcesTemplateHint();
// The name a source added in the window starts with: 源N.
std::string sourcesNewName(long long number);
// The test of the chosen source: under way, and how it ended. A result is
// one line or two; yesterday: today's page had no draw and yesterday's was
// read; bothDays: yesterday's page was read as well.
const std::string& sourcesTesting();
std::string sourcesTestFound(bool yesterday, long long draws);
std::string sourcesTestFirstLast(const std::string& firstPeriod, const std::string& firstNumber,
                                 const std::string& lastPeriod, const std::string& lastNumber);
std::string sourcesTestSkipped(long long rows);
std::string sourcesTestAllSkipped(bool yesterday, long long rows);
std::string sourcesTestMatchedNothing(bool bothDays);
const std::string& sourcesTestCopyARow();
std::string sourcesTestBuiltInNoDraw(bool bothDays);
const std::string& sourcesTestCheckAddress();
std::string sourcesTestStatus(int status);
const std::string& sourcesTestEmptyPage();
const std::string& sourcesTestTimedOut();
const std::string& sourcesTestNoAnswer();
// 保存 refused: the named source's last test read no draw.
std::string sourcesFailedTest(const std::string& name);
// The save of the section.
const std::string& sourcesSaved();
const std::string& sourcesNotSaved();

// The notification area.
// The icon's tip: the latest draw as the main window shows it (period and
// number, GBK) and what the monitor does, one of the three below.
std::string trayTip(const std::string& period, const std::string& number, const std::string& monitor);
std::string trayWatching(long long seconds);
const std::string& trayAutomaticOff();  // automatic mode without a poll period
const std::string& trayManual();
// The balloon of a new draw while the main window is minimised.
const std::string& newDrawBalloonTitle();
std::string newDrawBalloon(const std::string& period, const std::string& number);

// The system menu's 关于: the program's name, version and commit; its caption.
std::string aboutText(const std::string& version, const std::string& commit);
const std::string& aboutCaption();

// Captions set while the program runs.

// The search button: while the selected search runs, and otherwise.
const std::string& stopSearchCaption();
const std::string& searchCaption();
// The notification window's countdown: seconds until it closes.
std::string closingIn(long long seconds);

// The history backtest window.

// No search radio button is checked.
const std::string& backtestNoSearchChosen();
// The list has no draw with a whole draw window before it.
std::string backtestTooFewDraws(long long rows, long long window);
// The periods asked for are not a whole number from 1 to `most`.
std::string backtestPeriodsOutOfRange(long long most);
// The searches a period are not a whole number from 1 to `most`.
std::string backtestRepeatsOutOfRange(long long most);
const std::string& backtestBadSeed();
const std::string& backtestRunning();
// Periods done of those asked for.
std::string backtestProgress(long long done, long long periods);
const std::string& backtestFinished();
// Stopped: the periods done before it are shown.
std::string backtestStopped(long long done);
const std::string& backtestCopied();

// The draws' statistics: 走势图, 遗漏冷热 and 计划战绩.

// The range's boxes hold no real days, or end before they start.
const std::string& statsBadRange();
// The history holds no draw of the range.
std::string statsNoDraws(const std::string& first, const std::string& last);
// The trend chart shows the draws of the range.
std::string trendShown(long long draws);
const std::string& trendPictureTitle();
const std::string& trendPictureFilter();
// 走势图_20261201-20261213.png
std::string trendPictureFileName(const std::string& first, const std::string& last);
std::string trendPictureSaved(const std::string& path);
std::string trendPictureNotSaved(const std::string& path);
const std::string& trendPictureCopied();
const std::string& trendPictureNotCopied();
// The recent draws of 冷热 are not a whole number from 1 to `most`.
std::string omissionBadRecent(long long most);
// The table's draws and the recent draws 冷热 looks at.
std::string omissionShown(long long draws, long long recent);
const std::string& omissionHot();
const std::string& omissionCold();
std::string omissionCopied(long long rows);
const std::string& omissionCsvTitle();
// 遗漏_后三_20261201-20261213.csv
std::string omissionCsvFileName(const std::string& position, const std::string& first, const std::string& last);
std::string omissionExported(long long rows, const std::string& path);
// The lines of 计划战绩: all lines, the latest day's, the last `recent`.
std::string planRecordAll(long long lines, long long hits, double rate);
std::string planRecordToday(long long lines, long long hits, double rate);
std::string planRecordRecent(long long recent, long long lines, long long hits, double rate);
// The current run: of hits, of misses, or none yet.
std::string planRecordRun(long long run, bool hits);
std::string planRecordLongest(long long hits, long long misses);
// The recent lines are not a whole number from 1 to `most`.
std::string planRecordBadRecent(long long most);

// The lottery played, on the main window, the tray icon and the notification
// window (lotteries other than the built-in one; the built-in one's texts
// are those above).
// The status bar's part of the lottery played, and the 彩种 submenu's choice
// of a lottery the settings file no longer declares.
std::string lotteryPlayed(const std::string& name);
std::string lotteryGone(const std::string& name);
// The tray icon's tip and the new draw's balloon naming the lottery.
std::string trayTipOf(const std::string& lottery, const std::string& period, const std::string& number,
                      const std::string& monitor);
std::string newDrawBalloonTitleOf(const std::string& lottery);
// The notification window's line under the draw.
std::string notifyLotteryLine(const std::string& lottery);

// ---- 位置: the digits of a draw each search mode plays ----
// A choice of the settings file or a 方案 (key 位置) holds none of its mode's
// options: its value, the options and the one taken instead.
std::string unknownChoice(const std::string& key, const std::string& value, const std::vector<std::string>& options,
                          const std::string& used);
// The joint search's two-digit position does not lie in its three-digit one.
std::string jointPositionsApart(const std::string& three, const std::string& two);

}  // namespace zr::msg
