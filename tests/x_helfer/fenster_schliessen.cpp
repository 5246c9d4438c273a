// Asks a window of the X server to close as a window manager does when the
// close button of its title bar is clicked: a WM_PROTOCOLS message naming
// WM_DELETE_WINDOW. The scripts that drive tivora in Xvfb (which runs no
// window manager) close its windows this way.
//   tv_fenster_schliessen <fenster-id>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("Aufruf: tv_fenster_schliessen <fenster-id>\n", stderr);
    return 64;
  }
  char* ende = nullptr;
  const Window fenster = std::strtoul(argv[1], &ende, 0);
  if (ende == argv[1] || *ende != '\0' || fenster == 0) {
    std::fprintf(stderr, "tv_fenster_schliessen: keine Fenster-Id <%s>\n", argv[1]);
    return 64;
  }
  Display* anzeige = XOpenDisplay(nullptr);
  if (anzeige == nullptr) {
    std::fputs("tv_fenster_schliessen: keine Verbindung zum X-Server\n", stderr);
    return 1;
  }
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = fenster;
  e.xclient.message_type = XInternAtom(anzeige, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(anzeige, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  const Status gesendet = XSendEvent(anzeige, fenster, False, NoEventMask, &e);
  XSync(anzeige, False);
  XCloseDisplay(anzeige);
  return gesendet != 0 ? 0 : 1;
}
