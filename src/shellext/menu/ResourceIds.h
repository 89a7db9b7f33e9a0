// Shared with the resource script, hence macros.
#pragma once

#define IDI_MENU_STOP 107
#define IDI_MENU_REMOVE 108
#define IDI_MENU_DESTROY 109
#define IDI_MENU_QUARN 110
#define IDR_LANGUAGE_PACK 111
