// Resource ids of Tovrel: dialog templates, controls, icon, strings.
// Included by Tovrel.rc and by the C++ code; plain #defines only, so that the resource
// compiler reads it too.  Control ids are per dialog: the same number may serve another
// control in another template.
#pragma once

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Templates, icon, strings
#define IDD_ABOUTBOX 100       // CAboutDlg
#define IDS_ABOUTBOX 101       // "&About Tovrel..." (system-menu entry)
#define IDD_TOVREL_DIALOG 102  // CMainDlg
#define IDR_MAINFRAME 128      // application icon (32x32 and 16x16, 16 colours)
#define IDD_PROTOTYPE 130      // CPrototypeDlg
#define IDD_ROOM 132           // CRoomDlg
#define IDD_NEIGHBOR_LIST 135  // CNeighborListDlg
#define IDD_NEIGHBOR 136       // CNeighborDlg
#define IDD_ALL_LANG 144       // CAllLangDlg
#define IDD_ADVANCED 145       // CAdvancedDlg

// System-menu command of the about entry
#define IDM_ABOUTBOX 0x0010

// Initial combo-box lists of a template: a user resource of this numeric type, named by the
// template id.  Records { WORD control id; WORD message; DWORD length; length bytes of
// NUL-terminated text }, ended by a WORD 0.
#define RT_TOVREL_DLGINIT 240
#define DLGINIT_ADDSTRING 0x0403  // the record's message: add the text to a combo box

// Main dialog (102)
#define IDC_EXPORT_TEXTURES 3
#define IDC_IMPORT_TEXTURES 4
#define IDC_LIST 1001
#define IDC_EDIT_NPCS 1004
#define IDC_DIAGNOSTIC1 1008
#define IDC_DIAGNOSTIC2 1009

// Prototype dialog (130)
#define IDC_PROTOTYPE_LIST 1007

// House contents dialog (132)
#define IDC_MUSIC 1055
#define IDC_CURRENT_WALLPAPER 1058
#define IDC_CURRENT_FLOORING 1059
#define IDC_FURNITURE0 1060  // furniture k is IDC_FURNITURE0 + k, k = 0..9
#define IDC_FURNITURE9 1069

// Neighbour list dialog (135)
#define IDC_DONE 1014
#define IDC_TOWN_NAME 1042
#define IDC_CHANGE_FIRST 5001  // "Change" of slot i is IDC_CHANGE_FIRST + i, i = 0..19
#define IDC_CHANGE_LAST 5020
#define IDC_LINE1_FIRST 5021  // first line of slot i
#define IDC_LINE2_FIRST 5041  // second line of slot i

// Neighbour dialog (136)
#define IDC_CHANGE_PROTOTYPE 1005
#define IDC_ALL_LANG 1006
#define IDC_EDIT_ROOM 1007
#define IDC_ADVANCED 1008
#define IDC_PHRASE 1044
#define IDC_PERSONALITY 1047
#define IDC_NAME 1048
#define IDC_PROTOTYPE 1049
#define IDC_MONTH 1050
#define IDC_DAY 1051
#define IDC_UMBRELLA 1053
#define IDC_SHIRT 1054
#define IDC_TOOL 1055

// All-languages dialog (144): names JPN..GER, phrases JPN, US x3, ENG2..GER
#define IDC_NAME_JPN 1009
#define IDC_NAME_US 1010
#define IDC_NAME_ENG2 1011
#define IDC_NAME_SPA 1012
#define IDC_NAME_FRA 1013
#define IDC_NAME_ITA 1014
#define IDC_NAME_GER 1015
#define IDC_PHRASE_JPN 1016
#define IDC_PHRASE_US 1017
#define IDC_PHRASE_US_SPA 1018
#define IDC_PHRASE_US_FRA 1019
#define IDC_PHRASE_ENG2 1020
#define IDC_PHRASE_SPA 1021
#define IDC_PHRASE_FRA 1022
#define IDC_PHRASE_ITA 1023
#define IDC_PHRASE_GER 1024

// Advanced dialog (145)
#define IDC_DEFAULT_SHIRT 1052
#define IDC_DEFAULT_WALLPAPER 1056
#define IDC_DEFAULT_FLOORING 1057
#define IDC_SPECIAL_FURNITURE0 1070  // special furniture k is IDC_SPECIAL_FURNITURE0 + k, k = 0..2
