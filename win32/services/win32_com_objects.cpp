#include "win32/services/win32_com_objects.h"

#include <windows.h>
// after windows.h
#include <oleauto.h>

#include <vector>

#include "addin/core/host_error.h"
#include "win32/services/wide_text.h"

namespace kiravel::win32 {

namespace {

// One late-bound object: CreateObject(progId), its methods and properties with text and
// boolean arguments. A failed call raises the error the object reports (its description
// included), as VBA does.
class LateBound {
 public:
  explicit LateBound(const wchar_t* progId) {
    ::CoInitialize(nullptr);  // the add-in's thread has COM already; this only counts
    CLSID id{};
    if (FAILED(::CLSIDFromProgID(progId, &id)) ||
        FAILED(::CoCreateInstance(id, nullptr, CLSCTX_SERVER, IID_IDispatch,
                                  reinterpret_cast<void**>(&object_)))) {
      ::CoUninitialize();
      RaiseError(429);
    }
  }
  LateBound(const LateBound&) = delete;
  LateBound& operator=(const LateBound&) = delete;
  ~LateBound() {
    if (object_) object_->Release();
    ::CoUninitialize();
  }

  std::string CallText(const wchar_t* name, const std::string& argument) {
    VARIANT result = Invoke(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, Text(argument));
    std::string text;
    // Up to a NUL: Wine's WshShell.ExpandEnvironmentStrings counts the terminator in its length.
    if (SUCCEEDED(::VariantChangeType(&result, &result, 0, VT_BSTR)) && result.bstrVal) {
      const std::wstring value(result.bstrVal, ::SysStringLen(result.bstrVal));
      text = Utf8(value.substr(0, value.find(L'\0')));
    }
    ::VariantClear(&result);
    return text;
  }
  void Call(const wchar_t* name, const std::string& argument) {
    VARIANT result = Invoke(name, DISPATCH_METHOD, Text(argument));
    ::VariantClear(&result);
  }
  void PutBool(const wchar_t* name, bool value) {
    VARIANT argument;
    ::VariantInit(&argument);
    argument.vt = VT_BOOL;
    argument.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    VARIANT result = Invoke(name, DISPATCH_PROPERTYPUT, argument);
    ::VariantClear(&result);
  }

 private:
  static VARIANT Text(const std::string& text) {
    VARIANT value;
    ::VariantInit(&value);
    const std::wstring wide = Wide(text);
    value.vt = VT_BSTR;
    value.bstrVal = ::SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    return value;
  }

  // Takes the argument over (cleared afterwards).
  VARIANT Invoke(const wchar_t* name, WORD flags, VARIANT argument) {
    DISPID id = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    VARIANT result;
    ::VariantInit(&result);
    if (FAILED(object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) {
      ::VariantClear(&argument);
      RaiseError(438);  // the object does not support this property or method
    }
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{&argument, nullptr, 1, 0};
    if (flags == DISPATCH_PROPERTYPUT) {
      parameters.rgdispidNamedArgs = &named;
      parameters.cNamedArgs = 1;
    }
    EXCEPINFO exception{};
    const HRESULT hr = object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters,
                                       &result, &exception, nullptr);
    ::VariantClear(&argument);
    if (FAILED(hr)) {
      std::string description = exception.bstrDescription ? Utf8(exception.bstrDescription) : "";
      const HRESULT code = exception.scode ? exception.scode : hr;
      ::SysFreeString(exception.bstrDescription);
      ::SysFreeString(exception.bstrSource);
      ::SysFreeString(exception.bstrHelpFile);
      if (description.empty()) RaiseError(static_cast<int32_t>(code));
      throw HostError(static_cast<int32_t>(code), description);
    }
    return result;
  }

  IDispatch* object_ = nullptr;
};

class WshShellObject final : public win::WshShell {
 public:
  std::string RegRead(const std::string& name) override {
    return shell_.CallText(L"RegRead", name);
  }
  std::string ExpandEnvironmentText(const std::string& text) override {
    return shell_.CallText(L"ExpandEnvironmentStrings", text);
  }

 private:
  LateBound shell_{L"WScript.Shell"};
};

class FileSystemObjectObject final : public win::FileSystemObject {
 public:
  std::string GetFileName(const std::string& path) override {
    return fso_.CallText(L"GetFileName", path);
  }
  std::string GetParentFolderName(const std::string& path) override {
    return fso_.CallText(L"GetParentFolderName", path);
  }

 private:
  LateBound fso_{L"Scripting.FileSystemObject"};
};

class InternetExplorerObject final : public win::InternetExplorer {
 public:
  void SetVisible(bool visible) override { ie_.PutBool(L"Visible", visible); }
  void Navigate(const std::string& url) override { ie_.Call(L"Navigate", url); }

 private:
  LateBound ie_{L"InternetExplorer.Application"};
};

}  // namespace

std::shared_ptr<win::WshShell> Win32ComObjects::CreateWshShell() {
  return std::make_shared<WshShellObject>();
}
std::shared_ptr<win::FileSystemObject> Win32ComObjects::CreateFileSystemObject() {
  return std::make_shared<FileSystemObjectObject>();
}
std::shared_ptr<win::InternetExplorer> Win32ComObjects::CreateInternetExplorer() {
  return std::make_shared<InternetExplorerObject>();
}

}  // namespace kiravel::win32
