// Resource identifiers of the compiled-in assets (shared by the .rc file and the code).
#pragma once

#define IDR_HOVER_SOUND 1        /* WAVE: the hover sound */
#define IDR_BACKGROUND 100       /* RCDATA: the screens' 800 x 600 background JPEG */

/* 52 x 52, 24-bit glyphs: HOT = hovered (red disc), COLD = resting (greys). */
#define IDB_INSTALL_HOT 201      /* monitor with an arrow */
#define IDB_INSTALL_COLD 202
#define IDB_REG_HOT 203          /* plus sign */
#define IDB_REG_COLD 204
#define IDB_DISC_HOT 205         /* disc */
#define IDB_DISC_COLD 206
#define IDB_INFO_HOT 207         /* letter i */
#define IDB_INFO_COLD 208
#define IDB_CART_HOT 209         /* shopping cart */
#define IDB_CART_COLD 210
#define IDB_CROSS_HOT 211        /* cross */
#define IDB_CROSS_COLD 212
#define IDB_BACK_HOT 213         /* triangle pointing left */
#define IDB_BACK_COLD 214
#define IDB_UPDATE_DISABLED 215  /* 51 x 50 greyscale glyph of the Update button */
