// Windows, their message maps, and the application object.
#pragma once

#include <memory>
#include <type_traits>

#include "platform/afx_types.h"
#include "platform/cstring.h"

class CDC;
class CWnd;

// One window message with its arguments.
struct AfxMessage {
    UINT message = 0;
    UINT nChar = 0;     // WM_CHAR: the character code; WM_KEYDOWN: the VK_ code;
                        // WM_HSCROLL, WM_VSCROLL: the SB_ request
    UINT nRepCnt = 1;   // WM_CHAR, WM_KEYDOWN: the repeat count
    UINT nFlags = 0;    // WM_CHAR, WM_KEYDOWN: key flags; mouse messages: MK_ key-state flags
    CPoint point;       // mouse messages: client pixels; WM_SIZE: the new client width and height
    int nPos = 0;       // WM_HSCROLL, WM_VSCROLL: the position; WM_MOUSEWHEEL, WM_MOUSEHWHEEL: the
                        // turn in WHEEL_DELTA steps (positive: away from the user, or to the right)
    UINT_PTR nIDEvent = 0;  // WM_TIMER: the timer
    CDC* pDC = nullptr;     // WM_ERASEBKGND: the surface of the paint that follows
};

// A handler's result (0 for handlers that give none).
using AfxHandler = LRESULT (*)(CWnd*, const AfxMessage&);
template <class Call>
LRESULT AfxCallResult(Call&& call) {
    if constexpr (std::is_void_v<decltype(call())>) {
        call();
        return 0;
    } else {
        return LRESULT(call());
    }
}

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

// One entry of a message map: `message` makes the call `call` on the window,
// which reads the message's fields from `m`.
#define AFX_MESSAGE_CALL(message, call)                                               \
    {message, [](CWnd* w, [[maybe_unused]] const AfxMessage& m) -> LRESULT {            \
         return AfxCallResult([&] { return static_cast<ThisClass*>(w)->call; });          \
     }},

#define ON_WM_PAINT() AFX_MESSAGE_CALL(WM_PAINT, OnPaint())
// Before each paint: nonzero when the handler has given the paint area its
// background itself (or left where the paint covers it); otherwise the whole
// area is filled with the window's background.
#define ON_WM_ERASEBKGND() AFX_MESSAGE_CALL(WM_ERASEBKGND, OnEraseBkgnd(m.pDC))
#define ON_WM_DESTROY() AFX_MESSAGE_CALL(WM_DESTROY, OnDestroy())
#define ON_WM_CHAR() AFX_MESSAGE_CALL(WM_CHAR, OnChar(m.nChar, m.nRepCnt, m.nFlags))
#define ON_WM_LBUTTONDOWN() AFX_MESSAGE_CALL(WM_LBUTTONDOWN, OnLButtonDown(m.nFlags, m.point))
#define ON_WM_MBUTTONDOWN() AFX_MESSAGE_CALL(WM_MBUTTONDOWN, OnMButtonDown(m.nFlags, m.point))

#define ON_WM_KEYDOWN() AFX_MESSAGE_CALL(WM_KEYDOWN, OnKeyDown(m.nChar, m.nRepCnt, m.nFlags))
#define ON_WM_RBUTTONDOWN() AFX_MESSAGE_CALL(WM_RBUTTONDOWN, OnRButtonDown(m.nFlags, m.point))
#define ON_WM_MOUSEWHEEL() AFX_MESSAGE_CALL(WM_MOUSEWHEEL, OnMouseWheel(m.nFlags, short(m.nPos), m.point))
#define ON_WM_MOUSEHWHEEL() AFX_MESSAGE_CALL(WM_MOUSEHWHEEL, OnMouseHWheel(m.nFlags, short(m.nPos), m.point))
#define ON_WM_MOUSEHOVER() AFX_MESSAGE_CALL(WM_MOUSEHOVER, OnMouseHover(m.nFlags, m.point))
#define ON_WM_TIMER() AFX_MESSAGE_CALL(WM_TIMER, OnTimer(m.nIDEvent))
#define ON_WM_SIZE() AFX_MESSAGE_CALL(WM_SIZE, OnSize(SIZE_RESTORED, m.point.x, m.point.y))
#define ON_WM_HSCROLL() AFX_MESSAGE_CALL(WM_HSCROLL, OnHScroll(m.nChar, UINT(m.nPos)))
#define ON_WM_VSCROLL() AFX_MESSAGE_CALL(WM_VSCROLL, OnVScroll(m.nChar, UINT(m.nPos)))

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

    // A WM_TIMER message every `elapse` milliseconds until KillTimer; a
    // second SetTimer of the same id restarts it. Returns the id (0: failed).
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT elapse);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // The scroll bar at the right (SB_VERT) or at the bottom (SB_HORZ): shown
    // only while its range is larger than its page. Showing or hiding one
    // changes the client area, and WM_SIZE follows. Returns the position.
    int SetScrollInfo(int nBar, const SCROLLINFO& info);
    BOOL GetScrollInfo(int nBar, SCROLLINFO* info) const;
    int GetScrollPos(int nBar) const;

    // A tooltip at the client point, with `text` (lines split at '\n'), that
    // goes away when the pointer leaves `area` (client pixels).
    void ShowToolTip(CPoint point, const char* text, const CRect& area);
    void HideToolTip();
    // The tooltip's text while one is on screen, else empty.
    CString GetToolTipText() const;

    // Hands a message to the first handler in the message map chain and
    // gives its result; messages without one get the default handling (0).
    LRESULT SendMessage(const AfxMessage& message);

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
    // After an InitInstance that failed: the program's exit status (0 by
    // default).
    virtual int ExitInstance();

    CWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
};

CWinApp* AfxGetApp();

// SM_CXVSCROLL, SM_CYHSCROLL: the thickness of the scroll bars.
int GetSystemMetrics(int nIndex);
// SPI_GETWORKAREA: the part of the screen windows may take (`pvParam` a CRect*).
BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni);

// The program entry: checks for a display, starts the toolkit, calls the
// application's InitInstance and runs the message loop. The toolkit is given
// only the program's name: the arguments are the program's own.
int AfxWinMain(int argc, char** argv);
