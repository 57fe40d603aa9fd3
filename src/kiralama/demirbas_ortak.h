// What the registers of fixed assets share (the machines page and the
// vehicles page): a value's form text, the page's frame and message strips, the plain-text label, the
// warnings, the status badge, the labelled fields, the report row and its month choice, the record history
// box under a card and the page's text fields kept across redraws (the page itself: demirbas_sayfasi.h).
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

#include "kiralama/kiralama_arka.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;
namespace ogeler {
class Rozet;
}
namespace stok_ortak {
class MesajSeridi;
}  // namespace stok_ortak

namespace demirbas {

// A form field's starting text: empty for a missing value and for a number
// 0, else the value's text.
QString formMetni(const kiralama_arka::Deger &deger);

// The text of an amount in TL ("—" without one) and of a count ("0"
// without one).
QString tlYaDaTire(const kiralama_arka::Deger &deger);
QString sayiYaDaSifir(const kiralama_arka::Deger &deger);

// The strip's text after a record's save: "<kind> kaydedildi", `ek` after
// it, and "; muhasebeye gider yazıldı." when the amount typed (`tutar`, a
// comma allowed) is above 0, else ".".
QString kayitMesaji(const QString &turEtiketi, const QString &ek, QString tutar);

// The frame of a page: a scrolled column (16 px margins, 12 apart) under the
// section title `bolum`, with the error strip and the success strip first.
struct Iskelet {
  QWidget *icerik = nullptr;
  QVBoxLayout *duzen = nullptr;
  stok_ortak::MesajSeridi *hata = nullptr;
  stok_ortak::MesajSeridi *bilgi = nullptr;
};
Iskelet iskelet(QWidget *sayfa, const QString &bolum);
// The body that the page draws again and again, placed next in the column
// with the stretch under it; its layout (16 px apart) goes to `duzen`.
QWidget *govde(const Iskelet &i, QVBoxLayout **duzen);

// A card of the page: `ic` framed 16 px inside, named `ad`.
QWidget *kart(QWidget *ic, const QString &ad);

// A wrapped plain-text label in a role, `olcu` its own sizes.
QLabel *yazi(const QString &metin, ogeler::Rol rol, const QString &olcu, QWidget *ust = nullptr);

// A labelled text field (the page's own `alan`), shown in it.
QWidget *alanKutusu(QLineEdit *alan, const QString &etiket, const QString &ipucu, bool sayi, QWidget *ust);

// The warnings of the assets of `kayitlar` (each its name and warnings),
// each as "<name>: <text>", in a warning card named `ad`; none when there is
// no warning. `aralik` is the space between two lines (-1: the layout's own).
using AdliUyarilar = QList<QPair<QString, QList<kiralama_arka::Uyari>>>;
QWidget *uyarilar(const AdliUyarilar &kayitlar, const QString &ad, int aralik);
// The warnings of one asset as "⚠ <text>" lines added to a card's `duzen`.
void kartUyarilari(QVBoxLayout *duzen, const QList<kiralama_arka::Uyari> &uyarilar, QWidget *ust);
// A record's status badge: green when `iyi`, red when `kotu`, grey otherwise.
ogeler::Rozet *durumRozeti(const QString &metin, bool iyi, bool kotu, QWidget *ust);

// The report's month choice: the last 24 months (stok_makineler::aylar),
// `secili` chosen; a choice calls `secildi` with its "yyyy-MM".
QComboBox *aySecimi(const QString &secili, std::function<void(const QString &)> secildi, QWidget *ust);
// The top line of the monthly report card: the title, the month choice named
// `secimAdi` and the "Kapat" link (named "raporuKapat") that calls `kapat`.
QHBoxLayout *raporUstu(const QString &secili, std::function<void(const QString &)> secildi,
                       const QString &secimAdi, std::function<void()> kapat, QWidget *ust);
// A report's column caption.
QLabel *baslikHucresi(const QString &metin);
// A card's actions: `ekle` adds a record (named "kayitEkle"), "Düzenle"
// (named `duzenleAdi`) opens the form, `gecmis` (named `gecmisAdi`) opens or
// closes the record history.
QWidget *kartDugmeleri(const QString &ekle, std::function<void()> ekleyince, const QString &duzenleAdi,
                       std::function<void()> duzenleyince, const QString &gecmis, const QString &gecmisAdi,
                       std::function<void()> gecmiseBasinca, QWidget *ust);
// The last row of a record's form: "Kaydet" (named `onek` + "Kaydet", off
// while `kaydediliyor`; it goes to `*kaydet`), "Vazgeç" (`onek` + "Vazgec")
// and, for a record already saved, the danger link `silMetni` (`onek` +
// "Sil") on the right.
QHBoxLayout *formDugmeleri(const QString &onek, bool kaydediliyor, std::function<void()> kaydeder,
                           std::function<void()> vazgecer, const QString &silMetni,
                           std::function<void()> siler, QWidget *ust, QPushButton **kaydet);
// The "Sil" link of a record in the history box (named "kayitSil").
QWidget *silBaglantisi(std::function<void()> sil, ogeler::Rol rol, QWidget *ust);

// One report row: its cells share the width by their weights. With
// `cizgiAdi` the row is named so and has a line above it.
QWidget *raporSatiri(const QList<QPair<QWidget *, int>> &hucreler, const QString &cizgiAdi = QString());

// The record history under a card, a framed box named `ad` that `ust` holds:
// "Kayıt yok." without rows, else the rows (a line between two with `ayrac`).
QWidget *kayitKutusu(const QList<QWidget *> &satirlar, bool ayrac, const QString &ad, QWidget *ust);

// The text fields a page keeps across its redraws, by key.
using Alanlar = QList<QPair<QString, QLineEdit *>>;
// The field of `anahtar`; none when the list has none.
QLineEdit *alanBul(const Alanlar &alanlar, const QString &anahtar);
// Before a redraw: the fields leave the cards drawn around them, hidden and
// held by `sahip`, so that they outlive them.
void alanlariKurtar(const Alanlar &alanlar, QWidget *sahip);

// A message strip shows `metin`, or hides for an empty one.
void seritYaz(stok_ortak::MesajSeridi *serit, const QString &metin);

}  // namespace demirbas
