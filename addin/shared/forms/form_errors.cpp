#include "addin/shared/forms/form_errors.h"

#include "addin/core/host_error.h"
#include "addin/shared/forms/form_constants.h"

namespace kiravel::forms {

std::string FormsErrorDescription(int32_t number) {
  switch (number) {
    case kErrInvalidPropertyValue: return "プロパティの値が無効です。";
    case kErrFormAlreadyShown: return "フォームは既に表示されています。モーダル表示できません。";
    case kErrCannotMoveFocus:
      return "コントロールが非表示、使用不可、またはフォーカスを受け取れないため、"
             "フォーカスを移動できません。";
    case kErrControlNotFound: return "指定されたオブジェクトが見つかりません。";
    default: return StandardErrorDescription(number);
  }
}

void RaiseFormsError(int32_t number) { throw HostError(number, FormsErrorDescription(number)); }

}  // namespace kiravel::forms
