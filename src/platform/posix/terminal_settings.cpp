#include "platform/posix/terminal_settings.h"

#include <unistd.h>

namespace loan::platform::posix {

termios session_settings(const termios& user) {
    termios raw = user;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | ISTRIP | INPCK | PARMRK);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

termios unedited_settings(const termios& user) {
    termios mode = user;
    mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG);
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    return mode;
}

termios held_line_settings(const termios& user, bool echo) {
    termios mode = user;
    mode.c_lflag |= static_cast<tcflag_t>(ICANON);
    mode.c_lflag &= ~static_cast<tcflag_t>(ISIG | IEXTEN | ECHONL);
    if (!echo) {
        mode.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    }
    mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IGNCR | ISTRIP);
    mode.c_iflag |= static_cast<tcflag_t>(INLCR);
    for (const int key : {VEOF, VEOL, VERASE, VKILL}) {
        mode.c_cc[key] = _POSIX_VDISABLE;
    }
#ifdef VEOL2
    mode.c_cc[VEOL2] = _POSIX_VDISABLE;
#endif
    return mode;
}

line_settings line_settings_of(const termios& t) {
    const auto on = [](tcflag_t flags, tcflag_t flag) { return (flags & flag) != 0; };
    const auto special = [&t](int index) {
        const cc_t c = t.c_cc[index];
        return c == _POSIX_VDISABLE ? no_character : static_cast<int>(c);
    };
    line_settings s;
    s.canonical = on(t.c_lflag, ICANON);
    s.echo = on(t.c_lflag, ECHO);
    s.echo_erase = on(t.c_lflag, ECHOE);
    s.echo_kill = on(t.c_lflag, ECHOK);
#ifdef ECHOKE
    s.echo_kill_erase = on(t.c_lflag, ECHOKE);
#else
    s.echo_kill_erase = false;
#endif
#ifdef ECHOCTL
    s.echo_control = on(t.c_lflag, ECHOCTL);
#else
    s.echo_control = false;
#endif
#ifdef ECHOPRT
    s.echo_print = on(t.c_lflag, ECHOPRT);
#endif
    s.echo_newline = on(t.c_lflag, ECHONL);
    s.signals = on(t.c_lflag, ISIG);
    s.no_flush = on(t.c_lflag, NOFLSH);
    s.extended = on(t.c_lflag, IEXTEN);
    s.strip = on(t.c_iflag, ISTRIP);
#ifdef IUCLC
    s.lower_case = on(t.c_iflag, IUCLC);
#endif
    s.ignore_cr = on(t.c_iflag, IGNCR);
    s.cr_to_nl = on(t.c_iflag, ICRNL);
    s.nl_to_cr = on(t.c_iflag, INLCR);
    s.flow_control = on(t.c_iflag, IXON);
    s.erase = special(VERASE);
    s.kill = special(VKILL);
#ifdef VWERASE
    s.word_erase = special(VWERASE);
#else
    s.word_erase = no_character;
#endif
    s.end_of_file = special(VEOF);
#ifdef VLNEXT
    s.literal_next = special(VLNEXT);
#else
    s.literal_next = no_character;
#endif
#ifdef VREPRINT
    s.reprint = special(VREPRINT);
#else
    s.reprint = no_character;
#endif
    s.interrupt = special(VINTR);
    s.quit = special(VQUIT);
    s.suspend = special(VSUSP);
    s.end_of_line = special(VEOL);
#ifdef VEOL2
    s.end_of_line2 = special(VEOL2);
#else
    s.end_of_line2 = no_character;
#endif
    s.start = special(VSTART);
    s.stop = special(VSTOP);
    return s;
}

}  // namespace loan::platform::posix
