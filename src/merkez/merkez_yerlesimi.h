// What the headquarters pages show and do of screens that live outside
// their home: the products page as a template's menu, the best sellers and
// the day's close, a business's accounts, profiles, data download and
// balance box, leaving the headquarters structure, the CSV file of the
// accounting table and the call centre's order entry. Headquarters does not
// include those screens; the shell above the homes gives their makers once,
// before the first page opens (`sayfalar::yerlesimleriVer`). A place whose
// maker was not given stays empty, and an action without one does nothing.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/json.h"

class QWidget;

namespace merkez_yerlesimi {

// The balance box's texts: the payment page's return address, the title, the
// line after a paid card, and what runs after each read that follows it.
struct Bakiye {
  QString donus;
  QString baslik;
  QString basariMetni;
  std::function<void()> sonra;
};

// An order taken on the phone for business `kod` (named `ad`) from the
// caller `tel`, prefilled with the caller's record where there is one;
// `kaydedildi` gets the saved order.
struct CagriSiparisi {
  QString kod;
  QString ad;
  QString tel;
  std::optional<Json> musteri;
  std::function<void(const std::optional<Json> &)> kaydedildi;
};
using SiparisKurucu = std::function<QWidget *(CagriSiparisi)>;
// Builds a window's content; the content closes the window with the given call.
using PencereIcerigi = std::function<QWidget *(std::function<void()> kapat)>;

struct Yapicilar {
  // The products page of business `kod` as headquarters edits it.
  std::function<QWidget *(const QString &kod, QWidget *ust)> menu;
  // The best sellers of `kod` over every business of headquarters.
  std::function<QWidget *(const QString &kod, QWidget *ust)> cokSatanlar;
  // The day's close of `kod` over every business, titled `ad`.
  std::function<QWidget *(const QString &kod, const QString &ad, QWidget *ust)> gunSonu;
  // The accounts (responsible people) of business `kod`, as headquarters manages them.
  std::function<QWidget *(const QString &kod, QWidget *ust)> kullanicilar;
  // The owner's businesses under the headquarters' code `kod`.
  std::function<QWidget *(const QString &kod, QWidget *ust)> profiller;
  // The download of every record of business `kod` named `ad`.
  std::function<QWidget *(const QString &kod, const QString &ad, QWidget *ust)> verileriIndir;
  // The balance box of business `kod`.
  std::function<QWidget *(const QString &kod, Bakiye bakiye, QWidget *ust)> bakiye;
  // After a red confirmation leaves the headquarters structure; a failure
  // goes to `hataVer` as the user's text.
  std::function<QCoro::Task<>(QWidget *baglam, std::function<void(QString)> hataVer)> tekSubeyeDon;
  // Saves the rows as a CSV file the user names (`ad` suggested).
  std::function<QCoro::Task<>(QWidget *baglam, QString ad, QList<QStringList> satirlar)> csvKaydet;
  // Reads business `kod`'s products for order entry and gives the maker of
  // its order entry; a failed read throws.
  std::function<QCoro::Task<SiparisKurucu>(QString kod)> siparisGirisi;
  // The order window titled `baslik` over `baglam`, until its content closes it.
  std::function<QCoro::Task<>(QWidget *baglam, QString baslik, PencereIcerigi icerik)> siparisPenceresi;
};

Yapicilar &yapicilar();

// The given maker's widget, or nullptr while the shell has given none.
QWidget *menu(const QString &kod, QWidget *ust);
QWidget *cokSatanlar(const QString &kod, QWidget *ust);
QWidget *gunSonu(const QString &kod, const QString &ad, QWidget *ust);
QWidget *kullanicilar(const QString &kod, QWidget *ust);
QWidget *profiller(const QString &kod, QWidget *ust);
QWidget *verileriIndir(const QString &kod, const QString &ad, QWidget *ust);
QWidget *bakiye(const QString &kod, Bakiye bakiye, QWidget *ust);

// The given actions; without one they do nothing (the order entry's maker
// then makes no content).
QCoro::Task<> tekSubeyeDon(QWidget *baglam, std::function<void(QString)> hataVer);
QCoro::Task<> csvKaydet(QWidget *baglam, QString ad, QList<QStringList> satirlar);
QCoro::Task<SiparisKurucu> siparisGirisi(QString kod);
QCoro::Task<> siparisPenceresi(QWidget *baglam, QString baslik, PencereIcerigi icerik);

}  // namespace merkez_yerlesimi
