// Fonts, conditional formats and validation rules over IDispatch.

#include "win32/host/dispatch_host.h"

namespace kiravel::win32 {
namespace {

using V = ComVariant;

class FontAdapter final : public host::Font, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  Variant Name() const override { return Value(L"Name"); }
  void SetName(const std::string& name) override { Target().Put(L"Name", V::From(name)); }
  Variant Size() const override { return Value(L"Size"); }
  void SetSize(double size) override { Target().Put(L"Size", V::From(size)); }
  Variant Bold() const override { return Value(L"Bold"); }
  void SetBold(bool bold) override { Target().Put(L"Bold", V::From(bold)); }
  Variant Italic() const override { return Value(L"Italic"); }
  void SetItalic(bool italic) override { Target().Put(L"Italic", V::From(italic)); }
  Variant Strikethrough() const override { return Value(L"Strikethrough"); }
  void SetStrikethrough(bool strikethrough) override {
    Target().Put(L"Strikethrough", V::From(strikethrough));
  }
  Variant Underline() const override { return Value(L"Underline"); }
  void SetUnderline(int32_t underline) override { Target().Put(L"Underline", V::From(underline)); }
  Variant ColorIndex() const override { return Value(L"ColorIndex"); }
  void SetColorIndex(int32_t colorIndex) override {
    Target().Put(L"ColorIndex", V::From(colorIndex));
  }
  Variant Color() const override { return Value(L"Color"); }
  void SetColor(int32_t color) override { Target().Put(L"Color", V::From(color)); }

 private:
  Variant Value(const wchar_t* name) const { return ToVariant(Target().Get(name).get()); }
};

class FormatConditionAdapter final : public host::FormatCondition, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  int32_t Type() const override { return ToInt(Target().Get(L"Type").get()); }
  int32_t Operator() const override { return ToInt(Target().Get(L"Operator").get()); }
  std::string Formula1() const override { return ToText(Target().Get(L"Formula1").get()); }
  std::string Formula2() const override { return ToText(Target().Get(L"Formula2").get()); }
  std::shared_ptr<host::Font> Font() const override {
    return MakeFont(Target().GetObject(L"Font"));
  }
  std::shared_ptr<host::Interior> Interior() const override {
    return MakeInterior(Target().GetObject(L"Interior"));
  }
  std::shared_ptr<host::Border> Borders() const override {
    return MakeBorder(Target().GetObject(L"Borders"));
  }
  void Delete() override { Target().Call(L"Delete"); }
};

class FormatConditionsAdapter final : public host::FormatConditions, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  int32_t Count() const override { return ToInt(Target().Get(L"Count").get()); }
  std::shared_ptr<host::FormatCondition> Item(int32_t index) const override {
    return Condition(Target().GetObject(L"Item", {V::From(index)}));
  }
  // Add(Type, Operator, Formula1, Formula2)
  std::shared_ptr<host::FormatCondition> Add(int32_t type, int32_t conditionOperator,
                                             const std::string& formula1,
                                             const std::string& formula2) override {
    return Condition(
        Target().GetObject(L"Add", {V::From(type), V::From(conditionOperator), V::From(formula1),
                                    formula2.empty() ? V::Missing() : V::From(formula2)}));
  }
  void Delete() override { Target().Call(L"Delete"); }

 private:
  static std::shared_ptr<host::FormatCondition> Condition(const Dispatch& condition) {
    return AdapterOrNull<FormatConditionAdapter>(condition);
  }
};

class ValidationAdapter final : public host::Validation, public DispatchBacked {
 public:
  using DispatchBacked::DispatchBacked;
  int32_t Type() const override { return Int(L"Type"); }
  int32_t AlertStyle() const override { return Int(L"AlertStyle"); }
  int32_t Operator() const override { return Int(L"Operator"); }
  std::string Formula1() const override { return Text(L"Formula1"); }
  std::string Formula2() const override { return Text(L"Formula2"); }
  bool IgnoreBlank() const override { return Flag(L"IgnoreBlank"); }
  bool InCellDropdown() const override { return Flag(L"InCellDropdown"); }
  bool ShowInput() const override { return Flag(L"ShowInput"); }
  bool ShowError() const override { return Flag(L"ShowError"); }
  std::string InputTitle() const override { return Text(L"InputTitle"); }
  std::string InputMessage() const override { return Text(L"InputMessage"); }
  std::string ErrorTitle() const override { return Text(L"ErrorTitle"); }
  std::string ErrorMessage() const override { return Text(L"ErrorMessage"); }
  int32_t IMEMode() const override { return Int(L"IMEMode"); }
  void SetIgnoreBlank(bool ignore) override { Target().Put(L"IgnoreBlank", V::From(ignore)); }
  void SetInCellDropdown(bool dropdown) override {
    Target().Put(L"InCellDropdown", V::From(dropdown));
  }
  void SetShowInput(bool show) override { Target().Put(L"ShowInput", V::From(show)); }
  void SetShowError(bool show) override { Target().Put(L"ShowError", V::From(show)); }
  void SetInputTitle(const std::string& title) override {
    Target().Put(L"InputTitle", V::From(title));
  }
  void SetInputMessage(const std::string& message) override {
    Target().Put(L"InputMessage", V::From(message));
  }
  void SetErrorTitle(const std::string& title) override {
    Target().Put(L"ErrorTitle", V::From(title));
  }
  void SetErrorMessage(const std::string& message) override {
    Target().Put(L"ErrorMessage", V::From(message));
  }
  void SetIMEMode(int32_t mode) override { Target().Put(L"IMEMode", V::From(mode)); }
  // Add(Type, AlertStyle, Operator, Formula1, Formula2)
  void Add(int32_t type, int32_t alertStyle, int32_t validationOperator,
           const std::string& formula1, const std::string& formula2) override {
    Target().Call(L"Add", {V::From(type), V::From(alertStyle), V::From(validationOperator),
                           formula1.empty() ? V::Missing() : V::From(formula1),
                           formula2.empty() ? V::Missing() : V::From(formula2)});
  }
  void Delete() override { Target().Call(L"Delete"); }

 private:
  int32_t Int(const wchar_t* name) const { return ToInt(Target().Get(name).get()); }
  bool Flag(const wchar_t* name) const { return ToBool(Target().Get(name).get()); }
  std::string Text(const wchar_t* name) const { return ToText(Target().Get(name).get()); }
};

}  // namespace

std::shared_ptr<host::Font> MakeFont(const Dispatch& font) {
  return AdapterOrNull<FontAdapter>(font);
}
std::shared_ptr<host::FormatConditions> MakeFormatConditions(const Dispatch& conditions) {
  return AdapterOrNull<FormatConditionsAdapter>(conditions);
}
std::shared_ptr<host::Validation> MakeValidation(const Dispatch& validation) {
  return AdapterOrNull<ValidationAdapter>(validation);
}

}  // namespace kiravel::win32
