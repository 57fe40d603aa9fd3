// The fixed colours of the tables page's floor plan: floors, the grid, the
// editor's marks, objects, drawings, the looks of the tables and their state
// rings. They are the same in every theme, so that a plan reads the same on
// every screen; the plan painter and the page take them from here.
#pragma once
#include <QColor>
#include <QStringList>

namespace tema::masa_plani {

// floors
inline constexpr QRgb ahsapTaban = 0xFFE3C39D, ahsapDerz = 0xFFC49A6C, ahsapUc = 0xFFCFA77A;
inline constexpr QRgb karoTaban = 0xFFF4F4F5, karoKoyu = 0xFFE4E4E7;
inline constexpr QRgb cimTaban = 0xFF9FD4A2, cimSerit = 0xFF93CA97;
inline constexpr QRgb mermerTaban = 0xFFF3F1EE, mermerDamar1 = 0xFFD6D1CA, mermerDamar2 = 0xFFDCD7D0;
inline constexpr QRgb betonTaban = 0xFFD6D3D1, koyuTaban = 0xFF465A7E, acikTaban = 0xFFFBFAF8;
// grid and editor
inline constexpr QRgb izgaraKoyu = 0xFF64748B, izgara = 0xFFD4D4D8;
inline constexpr QRgb secim = 0xFF2563EB, tutamakDolgu = 0xFFFFFFFF;
// objects and drawings
inline constexpr QRgb nesneDolguKoyu = 0x14FFFFFF, nesneDolgu = 0x0A000000;
inline constexpr QRgb yaziKoyu = 0xFFE2E8F0, yazi = 0xFF3F3F46;
inline constexpr QRgb duvarKoyu = 0xFFCBD5E1, duvar = 0xFF57534E;
inline constexpr QRgb bolgeDolguKoyu = 0x1AFFFFFF, bolgeDolgu = 0x1A78716C;
inline constexpr QRgb daireDolguKoyu = 0xFF94A3B8, daireDolgu = 0xFFD6D3D1, daireCizgi = 0xFFA8A29E;
// table states
inline constexpr QRgb gecikme = 0xFFDC2626, dolu = 0xFFF59E0B, rezervasyon = 0xFF0EA5E9;
inline constexpr QRgb doluRozet = 0xFFB45309, rezervasyonRozet = 0xFF0369A1, bosLejant = 0xFFC58B4C;
inline constexpr QRgb rozetYazi = 0xFFFFFFFF, adDisk = 0xFFFFFFFF, adDiskKenar = 0x4057534E,
                      adMetin = 0xFF44403C;
// looks
inline constexpr QRgb plastikVarsayilan = 0xFFE7E5E4, duzVarsayilan = 0xFFF5F5F4;
inline constexpr QRgb golge = 0x47000000;
inline constexpr QRgb ahsapUst1 = 0xFFE2B07A, ahsapUst2 = 0xFFC98C4F, ahsapUst3 = 0xFFA8703A,
                      ahsapDamar = 0x409A6532;
inline constexpr QRgb cam = 0x59BAE6FD, camParlak = 0xCCFFFFFF;
inline constexpr QRgb plastikParlakYuvarlak = 0x59FFFFFF, plastikParlak = 0x4DFFFFFF;
inline constexpr QRgb kenarAhsap = 0xFF8A5A2B, kenarCam = 0xFF7DD3FC, kenar = 0x4D000000,
                      rafTahtasi = 0x59000000;
inline constexpr QRgb sandalyeUst = 0xFF8A5A2E, sandalyeAlt = 0xFFB07A45, sandalyeKenar = 0xFF5B3A1E;
inline constexpr QRgb sandalyeKenarPlastik = 0x59000000, sirt = 0xFF4A2E17;
inline constexpr QRgb tabak = 0xFFFFFFFF, tabakKenar = 0xFFD6D3D1, tabakIc = 0xFFE7E5E4, catal = 0xFFA8A29E;
// the page around the plan
inline constexpr QRgb hataMetni = 0xFFB91C1C, seciliSecenek = 0xFF27272A, durumCubugu = 0xFF1F2937,
                      durumYazisi = 0xFFE5E7EB, planArka = 0xFFF1F1F3;

inline QColor renk(QRgb r) { return QColor::fromRgba(r); }

// The colours a table of the looks "duz" and "plastik" can be given, in the
// order of the tool bar's swatches.
inline const QStringList &masaRenkleri() {
  static const QStringList r{"#ffffff", "#e7e5e4", "#1f2937", "#b91c1c", "#ea580c",
                             "#ca8a04", "#15803d", "#0e7490", "#1d4ed8", "#7c3aed"};
  return r;
}

}  // namespace tema::masa_plani
