// Windows, their message maps, and the application object.
#pragma once

#include <memory>

#include "platform/afx_types.h"
#include "platform/cstring.h"

class CWnd;

// One window message with its arguments.
struct AfxMessage {
    UINT message = 0;
    UINT nChar = 0;     // WM_CHAR: the character code
    UINT nRepCnt = 1;   // WM_CHAR: the repeat count
    UINT nFlags = 0;    // WM_CHAR: key flags; mouse messages: MK_ key-state flags
    CPoint point;       // mouse messages: client pixels
};

using AfxHandler = void (*)(CWnd*, const AfxMessage&);

struct AFX_MSGMAP_ENTRY {
    UINT message;
    AfxHandler handler;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;  // ends with message 0
};

#define DECLARE_MESSAGE_MAP()                      \
protected:                                         \
    static const AFX_MSGMAP* GetThisMessageMap();  \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
        using ThisClass [[maybe_unused]] = theClass;                                  \
        using TheBaseClass = baseClass;                                               \
        static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                     \
    { 0, nullptr }                                                            \
    }                                                                         \
    ;                                                                         \
    static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                              \
    }

#define ON_WM_PAINT() \
    {WM_PAINT, [](CWnd* w, const AfxMessage&) { static_cast<ThisClass*>(w)->OnPaint(); }},
#define ON_WM_DESTROY() \
    {WM_DESTROY, [](CWnd* w, const AfxMessage&) { static_cast<ThisClass*>(w)->OnDestroy(); }},
#define ON_WM_CHAR()                                                  \
    {WM_CHAR, [](CWnd* w, const AfxMessage& m) {                      \
         static_cast<ThisClass*>(w)->OnChar(m.nChar, m.nRepCnt, m.nFlags); \
     }},
#define ON_WM_LBUTTONDOWN()                                                   \
    {WM_LBUTTONDOWN, [](CWnd* w, const AfxMessage& m) {                       \
         static_cast<ThisClass*>(w)->OnLButtonDown(m.nFlags, m.point); \
     }},
#define ON_WM_MBUTTONDOWN()                                                   \
    {WM_MBUTTONDOWN, [](CWnd* w, const AfxMessage& m) {                       \
         static_cast<ThisClass*>(w)->OnMButtonDown(m.nFlags, m.point); \
     }},

struct WindowImpl;

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    BOOL ShowWindow(int nCmdShow);
    // Paints the invalid area now, if there is one.
    void UpdateWindow();
    // Adds the rectangle (null: the whole client area) to the invalid area;
    // one paint message follows that draws only there.
    void InvalidateRect(const CRect* rect, BOOL bErase = TRUE);
    void GetClientRect(CRect* rect) const;
    BOOL DestroyWindow();
    CString GetWindowText() const;

    // Hands a message to the first handler in the message map chain;
    // messages without one get the default handling.
    void SendMessage(const AfxMessage& message);

    WindowImpl* Impl() const { return m_impl.get(); }

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    BOOL CreateWindowFrame(LPCTSTR title, DWORD style, const CRect& outer);

private:
    void DefaultHandling(const AfxMessage& message);

    std::unique_ptr<WindowImpl> m_impl;
};

class CFrameWnd : public CWnd {
public:
    // The outer rectangle includes the frame; the client area is that less
    // the caption allowance below. Returns FALSE on failure.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const CRect& rect,
                CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr, DWORD dwExStyle = 0);

    static constexpr int kCaptionAllowance = 28;

    DECLARE_MESSAGE_MAP()
};

class CWinApp {
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    // The message loop; returns when the main window goes away by default.
    virtual int Run();

    CWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
};

CWinApp* AfxGetApp();

// The program entry: checks for a display, starts the toolkit, calls the
// application's InitInstance and runs the message loop.
int AfxWinMain(int argc, char** argv);
