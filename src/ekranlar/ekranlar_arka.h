// The shell's backend: the one file of src/ekranlar that names the backend's
// procedures and wire fields of the start-up, the panel, the manager code
// gate, the terms check, the registration, the device reset request and the
// headquarters menu. A read gives typed records, read with the tolerant
// readers of platform/json (a missing or odd field is an empty value); a
// failed call throws and the widgets word it.
//
// The shell's files:
//   ekranlar_arka         this file
//   baslangic             the start-up of the session and its services
//   yonetici_uygulamasi   the root: sign-in, registration or the panel
//   giris_ekrani, kayit_ekrani
//                         sign-in and the registration of a firm or broker
//   oturum_kapisi         the gates before the panel (device, business)
//   ana_panel             the main panel: menus, notices, the open page
//   yan_menu, merkez_menusu, merkez_menusu_kurallari, sayfa_gorunurlugu
//                         the side menus, the headquarters menu's entries
//                         and counts, which pages a user sees
//   kod_kapisi, kosul_onayi
//                         the manager code gate and the terms check
// Records several folders share (the session, the device's rights, the
// business profile, headquarters) stay in src/veri.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"

namespace ekranlar_arka {

// ---------------------------------------------------------------- start-up

// Realtime on the session's client (once); it follows the session's tokens.
void canliKur();
// Live courier locations merged into the tree streams, for the whole run.
void canliKonumlariAc();

// ---------------------------------------------------------------- the panel

// Whether headquarters watches the business `firma` (the panel then shows
// its pages as the business sees them).
QCoro::Task<bool> merkezIzliyorMu(QString firma);

// The delay thresholds of a business profile's answer: its map, else null.
Json gecikmeAyari(const Json &profil);

// The device's rights (veri/cihaz_yetkisi): only approving, not the main
// device; read only.
bool yalnizOnay(const Json &yetki);
bool saltOkunur(const Json &yetki);
// The device's name in those rights; empty without one.
QString cihazAdi(const Json &yetki);

// ---------------------------------------------------------------- code gate

// Whether the business asks for a manager code.
struct KapiDurumu {
  bool gerekli = false;        // a code is asked today, whatever was opened
  bool kapsam = false;         // the user falls under the gate
  std::optional<QString> rol;  // whose code is asked ("mudur", "patron")
};
QCoro::Task<KapiDurumu> kodKapisi(QString firma);

// The answer to a code.
struct KodAcilisi {
  bool tamam = false;
  std::optional<QString> hata;
  std::optional<QString> rol;
  std::optional<QString> firma;
  std::optional<QString> ad;
};
QCoro::Task<KodAcilisi> kodKapisiAc(QString kod, QString firma);

// A request to enter without a code, and its state; nothing for an answer
// that is no map.
struct KodsuzIstek {
  QString durum;  // "bekliyor" when it is not given
  qint64 id = 0;
};
QCoro::Task<std::optional<KodsuzIstek>> kodsuzErisimIste(QString firma);
struct KodsuzDurum {
  bool acildi = false;
  QString durum;
};
QCoro::Task<std::optional<KodsuzDurum>> kodsuzErisimDurumu(qint64 id);

// ---------------------------------------------------------------- terms

// The terms the user must accept; nothing for an answer that is no map.
struct Kosullar {
  bool gerekli = false;
  std::optional<QString> baslik;
  std::optional<QString> onay;
  QStringList maddeler;
};
QCoro::Task<std::optional<Kosullar>> kosulDurumum();
// The business accepts the terms.
QCoro::Task<> kosullariOnayla();

// ---------------------------------------------------------------- registration

// A new account by e-mail and password (the auth function's "kayit"); a
// taken address throws GirisHatasi "EPOSTA_VAR".
QCoro::Task<> hesapAc(QString eposta, QString sifre);

// The record of a firm (or, `araci`, of a broker) for the signed-in account;
// gives the firm's or broker's number as a text (empty without one).
struct KayitBilgisi {
  bool araci = false;
  QString telefon;  // digits only
  QString vergiNo;  // digits only
  QString adSoyad;
  QString eposta;
  QString firmaAdi;
};
QCoro::Task<QString> kayitOlustur(KayitBilgisi k);

// ---------------------------------------------------------------- device reset

QCoro::Task<> cihazSifirlamaIste(QString cihaz, QString aciklama);

// ---------------------------------------------------------------- headquarters menu

// A node of the headquarters tree, as the menu counts it.
struct MerkezDugumu {
  std::optional<QString> firma;  // a placed business's code
  QString tur;
  QString iliski;
  bool franchise = false;
};
// The headquarters state (veri/merkez's `merkezDurumu`) as the menu reads it.
struct MerkezOzeti {
  bool acik = false;
  QString merkezAd;  // empty when it is no text
  QString rol;
  QStringList isletmeKodlari;  // of the businesses' maps
  int isletmeSayisi = 0;       // every entry of the businesses' list
  QList<MerkezDugumu> dugumler;
};
MerkezOzeti merkezOzeti(const Json &durum);

}  // namespace ekranlar_arka
