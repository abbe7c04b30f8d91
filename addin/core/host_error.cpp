#include "addin/core/host_error.h"

namespace kiravel {

std::string StandardErrorDescription(int32_t number) {
  switch (number) {
    case kErrInvalidProcedureCall: return "プロシージャの呼び出し、または引数が不正です。";
    case 6: return "オーバーフローしました。";
    case 7: return "メモリが不足しています。";
    case kErrSubscriptOutOfRange: return "インデックスが有効範囲にありません。";
    case 11: return "0 で除算しました。";
    case kErrTypeMismatch: return "型が一致しません。";
    case 53: return "ファイルが見つかりません。";
    case 61:
      return "ディスクの空き容量が不足しています。";
    case 67:
      return "ファイルが多すぎます。";
    case 70:
      return "書き込みできません。";
    case 75:
      return "パス名が無効です。";
    case 76:
      return "パスが見つかりません。";
    case 91: return "オブジェクト変数または With ブロック変数が設定されていません。";
    case kErrObjectRequired: return "オブジェクトが必要です。";
    case kErrNotImplemented: return "オブジェクトはこの動作をサポートしていません。";
    case 429:
      return "ActiveX コンポーネントはオブジェクトを作成できません。";
    case kErrApplicationDefined: return "アプリケーション定義またはオブジェクト定義のエラーです。";
    default: return "アプリケーション定義またはオブジェクト定義のエラーです。";
  }
}

void RaiseError(int32_t number) { throw HostError(number, StandardErrorDescription(number)); }

}  // namespace kiravel
