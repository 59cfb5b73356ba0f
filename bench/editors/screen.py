# SPDX-License-Identifier: GPL-3.0-or-later
"""What an X screen shows, read through libxcb in this process (no program
started for each look, so a look costs about a millisecond): the windows a
process has mapped, and how much of a rectangle is dark."""

import ctypes
import ctypes.util

_xcb = ctypes.CDLL(ctypes.util.find_library("xcb") or "libxcb.so.1")
_libc = ctypes.CDLL(None)


class _Cookie(ctypes.Structure):
    _fields_ = [("sequence", ctypes.c_uint)]


class _Screen(ctypes.Structure):
    _fields_ = [("root", ctypes.c_uint32), ("default_colormap", ctypes.c_uint32),
                ("white_pixel", ctypes.c_uint32), ("black_pixel", ctypes.c_uint32),
                ("current_input_masks", ctypes.c_uint32), ("width_in_pixels", ctypes.c_uint16),
                ("height_in_pixels", ctypes.c_uint16), ("width_in_millimeters", ctypes.c_uint16),
                ("height_in_millimeters", ctypes.c_uint16), ("min_installed_maps", ctypes.c_uint16),
                ("max_installed_maps", ctypes.c_uint16), ("root_visual", ctypes.c_uint32),
                ("backing_stores", ctypes.c_uint8), ("save_unders", ctypes.c_uint8),
                ("root_depth", ctypes.c_uint8), ("allowed_depths_len", ctypes.c_uint8)]


class _ScreenIterator(ctypes.Structure):
    _fields_ = [("data", ctypes.POINTER(_Screen)), ("rem", ctypes.c_int), ("index", ctypes.c_int)]


class _ImageReply(ctypes.Structure):
    _fields_ = [("response_type", ctypes.c_uint8), ("depth", ctypes.c_uint8),
                ("sequence", ctypes.c_uint16), ("length", ctypes.c_uint32),
                ("visual", ctypes.c_uint32)]


_xcb.xcb_connect.restype = ctypes.c_void_p
_xcb.xcb_connect.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
_xcb.xcb_connection_has_error.argtypes = [ctypes.c_void_p]
_xcb.xcb_get_setup.restype = ctypes.c_void_p
_xcb.xcb_get_setup.argtypes = [ctypes.c_void_p]
_xcb.xcb_setup_roots_iterator.restype = _ScreenIterator
_xcb.xcb_setup_roots_iterator.argtypes = [ctypes.c_void_p]
_xcb.xcb_get_image.restype = _Cookie
_xcb.xcb_get_image.argtypes = [ctypes.c_void_p, ctypes.c_uint8, ctypes.c_uint32, ctypes.c_int16,
                               ctypes.c_int16, ctypes.c_uint16, ctypes.c_uint16, ctypes.c_uint32]
_xcb.xcb_get_image_reply.restype = ctypes.POINTER(_ImageReply)
_xcb.xcb_get_image_reply.argtypes = [ctypes.c_void_p, _Cookie, ctypes.c_void_p]
_xcb.xcb_get_image_data.restype = ctypes.c_void_p
_xcb.xcb_get_image_data.argtypes = [ctypes.POINTER(_ImageReply)]
_xcb.xcb_get_image_data_length.restype = ctypes.c_int
_xcb.xcb_get_image_data_length.argtypes = [ctypes.POINTER(_ImageReply)]
_xcb.xcb_disconnect.argtypes = [ctypes.c_void_p]
_xcb.xcb_change_window_attributes.restype = _Cookie
_xcb.xcb_change_window_attributes.argtypes = [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_uint32,
                                              ctypes.POINTER(ctypes.c_uint32)]
_xcb.xcb_clear_area.restype = _Cookie
_xcb.xcb_clear_area.argtypes = [ctypes.c_void_p, ctypes.c_uint8, ctypes.c_uint32, ctypes.c_int16,
                                ctypes.c_int16, ctypes.c_uint16, ctypes.c_uint16]
_xcb.xcb_flush.argtypes = [ctypes.c_void_p]


class _GeometryReply(ctypes.Structure):
    _fields_ = [("response_type", ctypes.c_uint8), ("depth", ctypes.c_uint8),
                ("sequence", ctypes.c_uint16), ("length", ctypes.c_uint32),
                ("root", ctypes.c_uint32), ("x", ctypes.c_int16), ("y", ctypes.c_int16),
                ("width", ctypes.c_uint16), ("height", ctypes.c_uint16),
                ("border_width", ctypes.c_uint16)]


class _TranslateReply(ctypes.Structure):
    _fields_ = [("response_type", ctypes.c_uint8), ("same_screen", ctypes.c_uint8),
                ("sequence", ctypes.c_uint16), ("length", ctypes.c_uint32),
                ("child", ctypes.c_uint32), ("dst_x", ctypes.c_int16), ("dst_y", ctypes.c_int16)]


_xcb.xcb_get_geometry.restype = _Cookie
_xcb.xcb_get_geometry.argtypes = [ctypes.c_void_p, ctypes.c_uint32]
_xcb.xcb_get_geometry_reply.restype = ctypes.POINTER(_GeometryReply)
_xcb.xcb_get_geometry_reply.argtypes = [ctypes.c_void_p, _Cookie, ctypes.c_void_p]
_xcb.xcb_translate_coordinates.restype = _Cookie
_xcb.xcb_translate_coordinates.argtypes = [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_uint32,
                                           ctypes.c_int16, ctypes.c_int16]
_xcb.xcb_translate_coordinates_reply.restype = ctypes.POINTER(_TranslateReply)
_xcb.xcb_translate_coordinates_reply.argtypes = [ctypes.c_void_p, _Cookie, ctypes.c_void_p]
_libc.free.argtypes = [ctypes.c_void_p]

_Z_PIXMAP = 2
_CW_BACK_PIXEL = 2


class Screen:
    """Screen 0 of $DISPLAY, at 24 bits (4 bytes a pixel, blue green red)."""

    def __init__(self):
        self._connection = _xcb.xcb_connect(None, None)
        if not self._connection or _xcb.xcb_connection_has_error(self._connection):
            raise RuntimeError("cannot open the display")
        screen = _xcb.xcb_setup_roots_iterator(_xcb.xcb_get_setup(self._connection)).data.contents
        self.root = screen.root
        self.width = screen.width_in_pixels
        self.height = screen.height_in_pixels
        self._white = screen.white_pixel
        if screen.root_depth != 24:
            raise RuntimeError("the screen is not 24 bits deep")

    def whiten(self):
        """Paints the root window white: where a window is mapped but not yet
        drawn, the screen then shows paper, not the server's dark weave."""
        value = (ctypes.c_uint32 * 1)(self._white)
        _xcb.xcb_change_window_attributes(self._connection, self.root, _CW_BACK_PIXEL, value)
        _xcb.xcb_clear_area(self._connection, 0, self.root, 0, 0, 0, 0)
        _xcb.xcb_flush(self._connection)

    def close(self):
        _xcb.xcb_disconnect(self._connection)

    def geometry(self, window):
        """(x, y, width, height) of the window on the screen, or None once
        it is gone."""
        size = _xcb.xcb_get_geometry_reply(
            self._connection, _xcb.xcb_get_geometry(self._connection, window), None)
        if not size:
            return None
        width, height = size.contents.width, size.contents.height
        _libc.free(size)
        at = _xcb.xcb_translate_coordinates_reply(
            self._connection,
            _xcb.xcb_translate_coordinates(self._connection, window, self.root, 0, 0), None)
        if not at:
            return None
        x, y = at.contents.dst_x, at.contents.dst_y
        _libc.free(at)
        return x, y, width, height

    def grab(self, x, y, width, height):
        """The pixels of that rectangle of the screen as it shows now (the
        root window: every mapped window in it), 4 bytes a pixel, row by row."""
        cookie = _xcb.xcb_get_image(self._connection, _Z_PIXMAP, self.root, x, y, width, height,
                                    0xFFFFFFFF)
        reply = _xcb.xcb_get_image_reply(self._connection, cookie, None)
        if not reply:
            raise RuntimeError("the screen could not be read")
        try:
            size = _xcb.xcb_get_image_data_length(reply)
            return ctypes.string_at(_xcb.xcb_get_image_data(reply), size)
        finally:
            _libc.free(reply)


# Masks over a row of pixels, made once for each pattern and width.
_MASKS = {}
# Bit 7 of blue, green and red in each pixel: set in a channel of 128 or more.
_BRIGHT = b"\x80\x80\x80\x00"
# Bit 7 of each pixel's first byte alone.
_FIRST = b"\x80\x00\x00\x00"


def _mask(pattern, pixels):
    mask = _MASKS.get((pattern, pixels))
    if mask is None:
        mask = int.from_bytes(pattern * pixels, "little")
        _MASKS[(pattern, pixels)] = mask
    return mask


def dark_flags(image):
    """One byte a pixel: 0 where blue, green and red are all below 128 (text
    drawn in black or grey), 0x80 elsewhere (paper, light grey, red marks)."""
    pixels = len(image) // 4
    bits = int.from_bytes(image, "little") & _mask(_BRIGHT, pixels)
    # Any of the three bits, gathered into the pixel's first byte.
    bits = (bits | (bits >> 8) | (bits >> 16)) & _mask(_FIRST, pixels)
    return bits.to_bytes(len(image), "little")[0::4]


def dark_fraction(image):
    flags = dark_flags(image)
    return flags.count(0) / max(1, len(flags))


def dark_rows(image, width, fraction):
    """How many rows of the image are dark in at least that fraction of
    their pixels."""
    flags = dark_flags(image)
    need = fraction * width
    return sum(1 for at in range(0, len(flags), width) if flags[at:at + width].count(0) >= need)
