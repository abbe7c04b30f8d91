#include "win32/com/addin_object.h"

#include <exception>
#include <memory>
#include <new>

#include "addin/core/dsr_addin.h"
#include "win32/com/com_object.h"
#include "win32/com/module_state.h"
#include "win32/forms/win32_toolkit.h"
#include "win32/host/dispatch_host.h"
#include "win32/services/win32_windows.h"

namespace kiravel::win32 {
namespace {

class AddinObject final : public ComObject<IDTExtensibility2, IID_IDispatch, kIidExtensibility2> {
 public:
  AddinObject() { LockModule(); }
  ~AddinObject() override {
    if (typeInfo_) typeInfo_->Release();
    UnlockModule();
  }

  // IDispatch, from the interface's description in the DLL's type library.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = TypeInfo() ? 1 : 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
    if (!info) return E_POINTER;
    *info = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    if (!TypeInfo()) return TYPE_E_ELEMENTNOTFOUND;
    typeInfo_->AddRef();
    *info = typeInfo_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    if (!TypeInfo()) return E_UNEXPECTED;
    return ::DispGetIDsOfNames(typeInfo_, names, count, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception,
                                   UINT* argumentError) override {
    if (!TypeInfo()) return E_UNEXPECTED;
    return ::DispInvoke(static_cast<IDTExtensibility2*>(this), typeInfo_, id, flags, params, result,
                        exception, argumentError);
  }

  // IDTExtensibility2: nothing the add-in raises goes back across COM.
  HRESULT STDMETHODCALLTYPE OnConnection(IDispatch* application, long, IDispatch*,
                                         SAFEARRAY**) override {
    return Guarded(
        [&] { addin_.IDTExtensibility2_OnConnection(ApplicationFromDispatch(application)); });
  }
  HRESULT STDMETHODCALLTYPE OnDisconnection(long, SAFEARRAY**) override {
    return Guarded([&] { addin_.IDTExtensibility2_OnDisconnection(); });
  }
  HRESULT STDMETHODCALLTYPE OnAddInsUpdate(SAFEARRAY**) override {
    addin_.IDTExtensibility2_OnAddInsUpdate();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnStartupComplete(SAFEARRAY**) override {
    addin_.IDTExtensibility2_OnStartupComplete();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnBeginShutdown(SAFEARRAY**) override {
    addin_.IDTExtensibility2_OnBeginShutdown();
    return S_OK;
  }

 private:
  template <typename Step>
  static HRESULT Guarded(Step&& step) {
    try {
      step();
      return S_OK;
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (const std::exception&) {
      return E_FAIL;
    }
  }

  // The interface's type information from the type library in this DLL's resources.
  ITypeInfo* TypeInfo() {
    if (typeInfo_) return typeInfo_;
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(DllModule(), path, MAX_PATH);
    ITypeLib* library = nullptr;
    if (FAILED(::LoadTypeLibEx(path, REGKIND_NONE, &library))) return nullptr;
    library->GetTypeInfoOfGuid(kIidExtensibility2, &typeInfo_);
    library->Release();
    return typeInfo_;
  }

  ITypeInfo* typeInfo_ = nullptr;
  Win32Windows windows_;
  dialogs::Win32Toolkit toolkit_{DllModule()};
  dsrAddin addin_{windows_.Services(), &toolkit_};
};

}  // namespace

IDTExtensibility2* CreateAddinObject() { return new (std::nothrow) AddinObject(); }

}  // namespace kiravel::win32
