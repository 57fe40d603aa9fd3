// The firm network's shared pieces: the two ways its screens call the backend
// (`rpcDene`, which turns every failure into the user's text, and the screen
// mixin `RpcDurumu`, whose `cagir` sends the open business as "f" first and
// keeps the last red and green line), the tolerant readers of answers, the
// stored map position of a business, and the small kit of boxes, badges,
// buttons, fields and pickers every firm screen is built from. Colours are
// theme roles; nothing here keeps state apart from a picker's dialog.
//
// The firm screens call the backend in one of two ways (`teslim_firma_ortak`):
// `teslim_firma::rpcDene` never throws (a failure becomes the user's text,
// "İşlem yapılamadı." when that is empty), and a screen that mixes in
// `teslim_firma::RpcDurumu` calls through `cagir`, which sends the open
// business as "f" first (a given "f" keeps first place with its own value),
// keeps the last red and green line (`sonHata`, `sonBilgi`; `mesajAlani` shows
// them) and drops an answer that comes after the screen is gone (a shared
// liveness token, not the widget, so the mixin needs no QObject). Answers are
// read through `liste`/`harita`; `merkezGetir` reads a business's stored map
// position. The same file holds the firm screens' kit: boxes (`beyazKutu` is
// the settings card `GolgeliKart`, its 2 px border of a role painted on the
// surface's edge), badges, buttons disabled without an action, fields,
// `AcilirSecim<T>` (only a person's choice reports) and the day, time and
// date-time pickers over `stok_ortak`'s dialogs (2024 to 2035).
// `teslim_hakedis_duzeni` holds the earnings rule (`duzenGecerli`, `duzenYazi`)
// and `tlYaz`, the money text of the firm screens over `para::tlYazi` (any
// value; a comma is no number there).
//
// A firm screen that keeps its own red line (`hata_`) instead of mixing in
// `RpcDurumu` writes through `teslim_firma::yaz` (`bilesenler::Yazim::yap` over
// a procedure, a failure worded as `rpcDene` words it, `hataYazisi`; the screen
// befriends `bilesenler::Yazim`). The courier requests, courier sharing, the
// rotating-shift approval and the regional search's actions write so.
#pragma once
#include <qcoro/qcorotask.h>

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "platform/json.h"
#include "tema/tema.h"
#include "veri/firma.h"

class QLineEdit;

namespace teslim_firma {

// ---------------------------------------------------------------- calls

// The outcome of one call: `hata` is the user's text of a failure (never
// empty), `veri` the procedure's answer (null after a failure, and may be
// null after a success).
struct RpcSonucu {
  std::optional<QString> hata;
  Json veri;
};

// A procedure of a backend file as the helpers below take it: called with
// the whole argument map, the answer as received (ortak_havuz::katil, say).
// The firm screens name no procedure themselves.
using Yordam = QCoro::Task<Json> (*)(Json argumanlar);

// Calls the procedure with exactly the given map; never throws.
QCoro::Task<RpcSonucu> rpcDene(Yordam yordam, Json argumanlar = Json::object());

// The user's text of a failed call ("İşlem yapılamadı." when the failure has
// none); rpcDene words its failures so.
QString hataYazisi(std::exception_ptr hata);

// A write of a firm screen that keeps its own red line (`hata_`) and draws
// itself (`ciz()`) instead of mixing in RpcDurumu: bilesenler::Yazim::yap
// over the procedure `yordam`, worded as rpcDene words a failure. With
// `mesgul`, that flag is on while the call runs; a failure becomes `hata_`;
// the answer comes back only on success while the screen lives. The screen
// befriends bilesenler::Yazim.
template <typename Ekran>
QCoro::Task<std::optional<Json>> yaz(QPointer<Ekran> ben, Yordam yordam, Json argumanlar,
                                     bool Ekran::*mesgul = nullptr) {
  return bilesenler::Yazim::yap(std::move(ben), yordam(std::move(argumanlar)), mesgul, &hataYazisi);
}

// What `cagir` gives on success; none means a failure or a closed screen.
struct CagriSonucu {
  Json veri;
};

// Mixed into a firm screen: the open business's code, the last error text and
// the last success text. `cagir` calls through `rpcDene` with "f" first and
// redraws the message lines; an answer that comes after the screen is gone
// changes nothing and gives none.
class RpcDurumu {
 public:
  explicit RpcDurumu(QString isletmeKodu);
  virtual ~RpcDurumu();
  RpcDurumu(const RpcDurumu &) = delete;
  RpcDurumu &operator=(const RpcDurumu &) = delete;

  const QString &isletmeKodu() const { return isletmeKodu_; }
  const QString &sonHata() const { return sonHata_; }
  const QString &sonBilgi() const { return sonBilgi_; }

  // Empties the red line (and the green one when a success text is given,
  // an empty one too); "f" = the business code first, then the given map's
  // entries in order (a given "f" takes its value and keeps first place).
  QCoro::Task<std::optional<CagriSonucu>> cagir(Yordam yordam, Json argumanlar = Json::object(),
                                                std::optional<QString> basariMetni = std::nullopt);

  // The red box of the last error, then the green box of the last success
  // text; each only when not empty. New widgets, the caller places them.
  QList<QWidget *> mesajSatirlari(QWidget *ust = nullptr) const;
  // A column that always shows mesajSatirlari (filled anew on every change
  // of the two texts); takes no room while both are empty. One per screen.
  QWidget *mesajAlani(QWidget *ust);

  // The two texts set directly, e.g. by a screen's own check before a call.
  void mesajlariAyarla(const QString &hata, const QString &bilgi);

 protected:
  // After every change of the two texts (the message area is already filled
  // anew): a screen that draws the lines itself redraws here.
  virtual void mesajlarDegisti() {}

 private:
  // What both forms of `cagir` do, `dene` making the call.
  QCoro::Task<std::optional<CagriSonucu>> cagirIle(std::function<QCoro::Task<RpcSonucu>(Json)> dene,
                                                   Json argumanlar, std::optional<QString> basariMetni);
  void degisti();
  QString isletmeKodu_;
  QString sonHata_;
  QString sonBilgi_;
  std::shared_ptr<bool> canli_;
  QPointer<QWidget> alan_;
};

// The argument map `cagir` sends: "f" first, then the given entries.
Json fIlkArgumanlar(const QString &kod, const Json &argumanlar);

// A value's maps when it is a list (other elements dropped, order kept);
// an empty list for anything else.
Json liste(const Json &deger);
// The value when it is a map, else an empty map (read only).
const Json &harita(const Json &deger);
// A ticked list after `id` was ticked (`secili`) or unticked: `id` leaves
// its place and, when ticked, comes last; the others keep their order.
Json secimle(const Json &secilenler, const Json &id, bool secili);

// The stored map position "firmalar/<kod>/merkez" when its `lat` and `lng`
// are numbers; none otherwise and when the read fails. Never throws.
QCoro::Task<std::optional<Konum>> merkezGetir(QString kod);

// ---------------------------------------------------------------- text

// Turkish lower case ("IŞIK İzmir" gives "ışık izmir").
QString kucuk(const QString &s);
// "2025-03-14" gives "14.03": the last two hyphen parts reversed.
QString gunYazisi(const QString &gun);
// A typed number with a decimal comma: an integer for a whole number, a real
// for a plain decimal (an exponent allowed), else 0. "1.234,5" gives 0.
Json sayi(const QString &metin);
// "2025-03" (or "2025-03-14") gives "Mart 2025"; anything else unchanged.
QString ayYazi(const QString &ay);

// ---------------------------------------------------------------- boxes

// A white box (corners 12, light shadow, padding 16), the children in a
// left-aligned column `aralik` apart; a 2 px border of `kenar` when given.
QWidget *beyazKutu(const QList<QWidget *> &cocuklar, int aralik = 8,
                   std::optional<tema::Rol> kenar = std::nullopt, QWidget *ust = nullptr);
// A framed card (corners 8, padding 12, no fill; a 1 px light outline, or
// the role `cerceve` when given), children 6 apart.
QWidget *cerceveliKart(const QList<QWidget *> &cocuklar, std::optional<ogeler::Rol> cerceve = std::nullopt,
                       QWidget *ust = nullptr);
// A list box: the children full width with a 1 px divider between them, in
// a 1 px light outline without fill, or in the role `cerceve` when given; at
// most `enFazla` high with the rest scrolling when given.
QWidget *cizgiliListe(const QList<QWidget *> &cocuklar, std::optional<int> enFazla = std::nullopt,
                      std::optional<ogeler::Rol> cerceve = std::nullopt, QWidget *ust = nullptr);
// One row of a list: 12 px left and right, `dikey` above and below, on the
// background of `zemin` when given.
QWidget *satir(QWidget *cocuk, int dikey = 8, std::optional<ogeler::Rol> zemin = std::nullopt,
               QWidget *ust = nullptr);
// A full-width message box (corners 6, padding 12 by 8, 13 px text) in `rol`.
QLabel *renkliKutu(const QString &metin, ogeler::Rol rol, QWidget *ust = nullptr);
// The red and the green box of the firm screens.
QLabel *hataKutusu(const QString &metin, QWidget *ust = nullptr);
QLabel *bilgiKutusu(const QString &metin, QWidget *ust = nullptr);
// A pill badge (padding 8 by 2, 11 px text) in `rol`.
QLabel *kucukRozet(const QString &metin, ogeler::Rol rol, QWidget *ust = nullptr);
QLabel *baslikYazi(const QString &metin, QWidget *ust = nullptr);  // 15 px, semi-bold
QLabel *bilgiYazi(const QString &metin, QWidget *ust = nullptr);   // 13 px, green
QLabel *hataYazi(const QString &metin, QWidget *ust = nullptr);    // 13 px, red

// ---------------------------------------------------------------- buttons

// A compact filled button, brand-filled or in the filled role `rol`
// (hataDolguTusu, ...); without an action it is disabled.
QPushButton *markaDugme(const QString &metin, std::function<void()> eylem, bool kucuk = false,
                        std::optional<ogeler::Rol> rol = std::nullopt, QWidget *ust = nullptr);
// A compact outlined button, quiet or in the outlined role `rol`
// (hataKoyuCizgiTusu, ...); without an action it is disabled.
QPushButton *cerceveDugme(const QString &metin, std::function<void()> eylem, bool kucuk = false,
                          std::optional<ogeler::Rol> rol = std::nullopt, QWidget *ust = nullptr);

// ---------------------------------------------------------------- fields

// A dense search field (13 px) over `alan` (made when null): hint `ipucu`,
// width `en` when given; every change reaches `degisti`.
QLineEdit *araKutusu(QLineEdit *alan, std::function<void(QString)> degisti,
                     std::optional<int> en = std::nullopt, const QString &ipucu = QStringLiteral("Ara"),
                     QWidget *ust = nullptr);

// A label (13 px) over a dense field (14 px) of the given width.
class EtiketliAlan : public QWidget {
  Q_OBJECT
 public:
  EtiketliAlan(const QString &etiket, QLineEdit *alan, int en, bool sayisal,
               std::function<void(QString)> degisti, QWidget *ust = nullptr);
  QLineEdit *alan() const { return alan_; }

 private:
  QLineEdit *alan_ = nullptr;
};

// The non-generic half of AcilirSecim: the label and the drop-down.
class AcilirSecimTabani : public QWidget {
  Q_OBJECT
 public:
  QComboBox *kutu() const { return kutu_; }
  QLabel *etiket() const { return etiket_; }

 protected:
  AcilirSecimTabani(const QString &etiket, const QStringList &yazilar, int secili,
                    std::function<void(int)> secildi, QWidget *ust);

 private:
  QComboBox *kutu_ = nullptr;
  QLabel *etiket_ = nullptr;
};

// A drop-down over (value, text) entries: the label above it when not empty;
// the current value selected only when an entry holds it; choosing an entry
// calls `degisti` with its value (never by itself).
template <typename T>
class AcilirSecim : public AcilirSecimTabani {
 public:
  using Girdi = QPair<T, QString>;
  AcilirSecim(const QString &etiket, const std::optional<T> &deger, const QList<Girdi> &girdiler,
              std::function<void(T)> degisti, QWidget *ust = nullptr)
      : AcilirSecimTabani(
            etiket, yazilar(girdiler), sira(deger, girdiler),
            [girdiler, degisti](int i) {
              if (degisti && i >= 0 && i < girdiler.size()) degisti(girdiler[i].first);
            },
            ust) {}

 private:
  static QStringList yazilar(const QList<Girdi> &g) {
    QStringList l;
    for (const auto &e : g) l << e.second;
    return l;
  }
  static int sira(const std::optional<T> &deger, const QList<Girdi> &g) {
    if (!deger) return -1;
    for (int i = 0; i < g.size(); ++i)
      if (g[i].first == *deger) return i;
    return -1;
  }
};

// The common look of the pickers: the label (13 px) over a grey-bordered box
// with the shown text (14 px); a tap runs `dokun`.
class SeciciKutusu : public QWidget {
  Q_OBJECT
 public:
  SeciciKutusu(const QString &etiket, const QString &yazi, std::function<void()> dokun,
               QWidget *ust = nullptr);
  QPushButton *kutu() const { return kutu_; }

 private:
  QPushButton *kutu_ = nullptr;
};

// A day "YYYY-MM-DD" (or empty, shown "gg.aa.yyyy"); a tap opens the date
// picker from `enErken` (1 January 2024 when none) to 1 January 2035, at the
// value's day, else today, never before the earliest day.
class GunSecici : public SeciciKutusu {
  Q_OBJECT
 public:
  GunSecici(const QString &etiket, const QString &deger, std::function<void(QString)> degisti,
            std::optional<QDate> enErken = std::nullopt, QWidget *ust = nullptr);
  // The day the picker opens at for this value today.
  static QDate baslangic(const QString &deger, QDate bugun, std::optional<QDate> enErken);

 private:
  QCoro::Task<> ac();
  QString deger_;
  std::function<void(QString)> degisti_;
  std::optional<QDate> enErken_;
};

// A time "HH:MM" (or empty, shown "--:--"); a tap opens the 24-hour picker at
// the value's hour (9 when unreadable) and minute (0 when none).
class SaatSecici : public SeciciKutusu {
  Q_OBJECT
 public:
  SaatSecici(const QString &etiket, const QString &deger, std::function<void(QString)> degisti,
             QWidget *ust = nullptr);
  static QTime baslangic(const QString &deger);

 private:
  QCoro::Task<> ac();
  QString deger_;
  std::function<void(QString)> degisti_;
};

// A local date and time shown DD.MM.YYYY HH:MM; a tap picks a day (2024 to
// 2035) and then a time; both chosen report the local date-time, seconds 0.
class TarihSaatSecici : public SeciciKutusu {
  Q_OBJECT
 public:
  TarihSaatSecici(const QString &etiket, const QDateTime &deger, std::function<void(QDateTime)> degisti,
                  QWidget *ust = nullptr);

 private:
  QCoro::Task<> ac();
  QDateTime deger_;
  std::function<void(QDateTime)> degisti_;
};

}  // namespace teslim_firma
