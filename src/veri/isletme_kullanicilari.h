// The accounts beside the owner's that run a business, as every procedure of
// the user accounts answers them: the list of managers and responsible
// persons with their rights, and whether the owner's own account may sell.
// The settings' managers card and the user accounts box read them here, and
// the on-screen button edit saves a manager's buttons here.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"

namespace isletme_kullanicilari {

// One account of "liste".
struct Hesap {
  std::optional<qint64> id;  // none when the answer gives no whole number
  QString ad;
  QString eposta;
  QString durum;  // "davet", "aktif", "kapali" or what the backend sent
  // The panel paths the account may open; none for every section.
  std::optional<QStringList> bolumler;
  bool satis = false;  // only a true counts
  // The button map as received (a map; anything else reads as an empty one).
  Json ozellikler = Json::object();
  bool merkezHesabi = false;  // opened with e-mail and password by the headquarters
  QString gunKodu;            // today's manager code, when given
  QString davetKodu;          // while an invitation is pending
};

struct Kullanicilar {
  QList<Hesap> liste;        // in the answer's order; items that are not maps are dropped
  bool patronSatis = false;  // only a true counts
};

// One account from its map; missing or mistyped members take their defaults.
Hesap hesapOku(const Json &m);
// The state from an answer; nothing when the answer is not a map. A missing
// or mistyped "liste" is an empty one.
std::optional<Kullanicilar> oku(const Json &cevap);

// Calls one of the procedures that answer the whole state
// ("isletme_kullanicilarim", "isletme_kullanicisi_guncelle",
// "isletme_kullanicisi_dugmeler", "patron_satis_ayarla") with "f" first and
// then the members of `argumanlar`; the state read by `oku`. A refusal
// reaches the caller.
QCoro::Task<std::optional<Kullanicilar>> cagir(QString kod, QString yordam, Json argumanlar);
// "isletme_kullanicilarim" {"f": kod}.
QCoro::Task<std::optional<Kullanicilar>> kullanicilarim(QString kod);
// "isletme_kullanicisi_dugmeler" {"f": kod, "id", "ozellikler"}: the button
// map of one account, saved whole (the rights editor and the on-screen edit
// of a manager's buttons).
QCoro::Task<std::optional<Kullanicilar>> dugmeler(QString kod, Json id, Json ozellikler);

}  // namespace isletme_kullanicilari
