// What the end-to-end tests need of the X server beyond xdotool:
//   quivale-x-helper close WINDOW-ID
//     asks the window to close the way a window manager does when the user
//     clicks the close button of its title bar (a WM_DELETE_WINDOW message);
//     under a bare X server there is no title bar to click.
//   quivale-x-helper bind-keysyms HEX...
//     puts each keysym (Latin-1 letters are their code: e4 is a-umlaut) on a
//     free key, as a keyboard with those letters has them. xdotool then types
//     them with a plain key press instead of remapping a key for each one,
//     which races with the program reading the new mapping.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Waits until the server has handled every request sent so far. A client
// that only flushes and then disconnects can have its last requests dropped
// with the connection (a close message sent that way was lost most times
// under load); a request with a reply cannot be answered before the ones
// ahead of it are done.
bool RoundTrip(xcb_connection_t* connection) {
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const bool done = reply != nullptr;
    std::free(reply);
    return done;
}

int Close(xcb_connection_t* connection, const char* id) {
    const auto window = xcb_window_t(std::strtoul(id, nullptr, 0));
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(connection, "WM_PROTOCOLS");
    event.data.data32[0] = Atom(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    return RoundTrip(connection) ? 0 : 1;
}

int BindKeysyms(xcb_connection_t* connection, int count, char** hex) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_keycode_t first = setup->min_keycode, last = setup->max_keycode;
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, first, uint8_t(last - first + 1)), nullptr);
    if (mapping == nullptr) return 1;
    const int perKey = mapping->keysyms_per_keycode;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping);
    int next = 0;
    int status = 0;
    for (int code = last; code >= first && next < count; --code) {
        const xcb_keysym_t* row = syms + (code - first) * perKey;
        bool free = true;
        for (int i = 0; i < perKey; ++i) free = free && row[i] == 0;
        if (!free) continue;
        std::vector<xcb_keysym_t> bound(std::size_t(perKey), 0);
        bound[0] = bound[1] = xcb_keysym_t(std::strtoul(hex[next++], nullptr, 16));
        xcb_change_keyboard_mapping(connection, 1, xcb_keycode_t(code), uint8_t(perKey), bound.data());
    }
    if (next < count) {
        std::fprintf(stderr, "no free key left for %d keysyms\n", count - next);
        status = 1;
    }
    std::free(mapping);
    if (!RoundTrip(connection)) status = 1;
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
    const bool bind = argc >= 3 && std::strcmp(argv[1], "bind-keysyms") == 0;
    if (!close && !bind) {
        std::fprintf(stderr, "usage: %s close WINDOW-ID | bind-keysyms HEX...\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        xcb_disconnect(connection);
        return 1;
    }
    const int status = close ? Close(connection, argv[2]) : BindKeysyms(connection, argc - 2, argv + 2);
    xcb_disconnect(connection);
    return status;
}
