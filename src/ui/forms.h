#pragma once
// Control identifiers of the forms, generated from their tables, so that
// code names controls as the form does and the compiler checks every name:
//   mf::编辑框_结果  (main form)      nf::标签_倒计时  (notification form)
//   sf::按钮_测试  (results sources form)  bf::按钮_开始  (backtest form)
//   gf::编辑框_说明  (the guide's form)   rpf::列表_备份  (the 恢复计划 form)
//   imf::按钮_文件  (the 导入开奖 form)   exf::按钮_导出计划  (the 导出 form)
//   scf::按钮_载入  (the 方案 form)
#include "ui/form_def.h"

namespace zr::mf {
#define ZR_FORM_FILE "resources/forms/main.inc"
#include "ui/form_ids.inc"
#undef ZR_FORM_FILE
}  // namespace zr::mf

namespace zr::nf {
#define ZR_FORM_FILE "resources/forms/notify.inc"
#include "ui/form_ids.inc"
#undef ZR_FORM_FILE
}  // namespace zr::nf

namespace zr::sf {
#define ZR_FORM_FILE "resources/forms/sources.inc"
#include "ui/form_ids.inc"
#undef ZR_FORM_FILE
}  // namespace zr::sf

namespace zr::bf {
#define ZR_FORM_FILE "resources/forms/backtest.inc"
#include "ui/form_ids.inc"
#undef ZR_FORM_FILE
}  // namespace zr::bf

namespace zr::imf {
#define ZR_FORM_FILE "resources/forms/import.inc"
#include "ui/form_ids.inc"
#undef ZR_FORM_FILE
}  // namespace zr::imf

namespace zr::exf {
#define ZR_FORM_FILE "resources/forms/export.inc"
#include "ui/form_ids.inc"
#undef ZR_FORM_FILE
}  // namespace zr::exf

namespace zr::rpf {
#define ZR_FORM_FILE "resources/forms/restore.inc"
#include "ui/form_ids.inc"
#undef ZR_FORM_FILE
}  // namespace zr::rpf

namespace zr::scf {
#define ZR_FORM_FILE "resources/forms/schemes.inc"
#include "ui/form_ids.inc"
#undef ZR_FORM_FILE
}  // namespace zr::scf
// The draws' statistics: tcf:: 走势图, omf:: 遗漏冷热, prf:: 计划战绩.
namespace zr::tcf {
#define ZR_FORM_FILE "resources/forms/trend.inc"
#include "ui/form_ids.inc"
#undef ZR_FORM_FILE
}  // namespace zr::tcf

namespace zr::omf {
#define ZR_FORM_FILE "resources/forms/omission.inc"
#include "ui/form_ids.inc"
#undef ZR_FORM_FILE
}  // namespace zr::omf

namespace zr::prf {
#define ZR_FORM_FILE "resources/forms/plan_record.inc"
#include "ui/form_ids.inc"
#undef ZR_FORM_FILE
}  // namespace zr::prf

namespace zr::gf {
#define ZR_FORM_FILE "resources/forms/guide.inc"
#include "ui/form_ids.inc"
#undef ZR_FORM_FILE
}  // namespace zr::gf

namespace zr::ui {
const FormDef& mainFormDef();
const FormDef& notifyFormDef();
const FormDef& sourcesFormDef();
const FormDef& backtestFormDef();
const FormDef& guideFormDef();
const FormDef& importFormDef();
const FormDef& exportFormDef();
const FormDef& restoreFormDef();
const FormDef& schemesFormDef();
const FormDef& trendFormDef();
const FormDef& omissionFormDef();
const FormDef& planRecordFormDef();
}  // namespace zr::ui
