// The fixed colours of the kitchen display and of the incoming-order cards.
// The kitchen is dark in every theme: its state colours must read the same
// on every kitchen screen, so they do not follow the selected theme.
#pragma once
#include <QColor>

namespace tema::mutfak {

// Kitchen screen and its cards.
inline QColor zemin() { return QColor(0x18, 0x18, 0x1B); }     // screen, dark text on amber
inline QColor kart() { return QColor(0x27, 0x27, 0x2A); }      // card, side list
inline QColor cizgi() { return QColor(0x3F, 0x3F, 0x46); }     // rules, quiet chips and keys
inline QColor iptal() { return QColor(0x7F, 0x1D, 0x1D); }     // cancelled, open warning
inline QColor hazir() { return QColor(0x52, 0x52, 0x5B); }     // ready
inline QColor sayimYok() { return QColor(0x03, 0x69, 0xA1); }  // no countdown
inline QColor gec() { return QColor(0xDC, 0x26, 0x26); }       // late, warnings, sound off
inline QColor bol() { return QColor(0x05, 0x96, 0x69); }       // time enough, on-switches
inline QColor az() { return QColor(0xF5, 0x9E, 0x0B); }        // little time, start key
inline QColor yeniKenar() { return QColor(0x38, 0xBD, 0xF8); }
inline QColor degistiKenar() { return QColor(0xFB, 0xBF, 0x24); }
inline QColor basladiZemin() { return QColor(0x06, 0x4E, 0x3B); }  // started strip, solved warning
inline QColor basladiYazi() { return QColor(0x6E, 0xE7, 0xB7); }
inline QColor adet() { return QColor(0xFC, 0xD3, 0x4D); }
inline QColor soluk() { return QColor(0x71, 0x71, 0x7A); }
inline QColor acik() { return QColor(0xF4, 0xF4, 0xF5); }
inline QColor griYazi() { return QColor(0xA1, 0xA1, 0xAA); }
inline QColor cevapZemin() { return QColor(0x0C, 0x4A, 0x6E); }
inline QColor cevapCip() { return QColor(0x02, 0x84, 0xC7); }
inline QColor secim() { return QColor(0x7D, 0xD3, 0xFC); }
inline QColor tik() { return QColor(0x34, 0xD3, 0x99); }
inline QColor carpi() { return QColor(0xF8, 0x71, 0x71); }
inline QColor icerikYok() { return QColor(0xD9, 0x77, 0x06); }
inline QColor notZemin() { return QColor(0x45, 0x1A, 0x03); }
inline QColor notYazi() { return QColor(0xFD, 0xE6, 0x8A); }
inline QColor hataSerit() { return QColor(0xB9, 0x1C, 0x1C); }  // error strip, "Gördüm, kaldır"

// Approval cards of incoming orders.
inline QColor onayCerceve() { return QColor(0xFB, 0xBF, 0x24); }
inline QColor onayRozet() { return QColor(0xFE, 0xF3, 0xC7); }
inline QColor onayRozetYazi() { return QColor(0x78, 0x35, 0x0F); }
inline QColor alimCerceve() { return QColor(0x38, 0xBD, 0xF8); }
inline QColor alimRozet() { return QColor(0xE0, 0xF2, 0xFE); }
inline QColor alimRozetYazi() { return QColor(0x0C, 0x4A, 0x6E); }
inline QColor acikCizgi() { return QColor(0xE4, 0xE4, 0xE7); }
inline QColor gelal() { return QColor(0x7C, 0x3A, 0xED); }
inline QColor soluk_amber() { return QColor(0xFF, 0xFB, 0xEB); }

}  // namespace tema::mutfak
