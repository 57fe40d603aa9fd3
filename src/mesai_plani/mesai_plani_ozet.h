// The summary of the plan's weekly programs above the grid: one row per
// person with each weekday's hours and the weekly total, 30 people a page;
// a picked person's row holds the weekly hours editor instead.
#pragma once
#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>

#include "mesai_plani/mesai_plani_hesap.h"
#include "mesai_plani/mesai_plani_ogeleri.h"

class QGridLayout;
class QVBoxLayout;

namespace mesai_plani {

class OzetKutusu : public QFrame {
  Q_OBJECT
 public:
  struct Girdi {
    QList<PlanKisi> kisiler;  // picked first
    Programlar programlar;
    QSet<QString> bilgi;
    int sayfa = 0;
    bool kuryeSayfasi = true;
  };
  struct Eylemler {
    std::function<void(const QString &tur, const QString &tel)> kisiyeGit;
    std::function<void(const QString &tel, const TaslakGunleri &hafta)> haftayiYaz;
    std::function<void(int sayfa)> sayfaSec;
  };
  OzetKutusu(Eylemler e, QWidget *ust = nullptr);
  void ayarla(const Girdi &g);
  // The texts of a non-picked row: name, seven days, total (tests).
  QStringList satirMetinleri(const QString &tel) const;
  HaftalikSaatGirisi *duzenleyici(const QString &tel) const { return duzenleyiciler_.value(tel); }
  int satirSayisi() const { return int(satirlar_.size()); }
  bool sayfaDugmeleriVar() const { return sayfaDugmeleri_ != nullptr; }

  // A day's text and the week's minutes (pure).
  static QString gunMetni(const QMap<QString, mesai::GunSaati> &gunler, const QString &gun);
  static int haftaDakikasi(const QMap<QString, mesai::GunSaati> &gunler);
  static QString sureliMetni(const mesai::Sureli &s);

 private:
  struct Satir {
    QString tel;
    bool secili = false;
    QList<QLabel *> etiketler;
  };
  void kur(const Girdi &g);
  Eylemler eylemler_;
  QVBoxLayout *duzen_ = nullptr;
  QWidget *icerik_ = nullptr;
  QWidget *sayfaDugmeleri_ = nullptr;
  QList<Satir> satirlar_;
  QHash<QString, QPointer<HaftalikSaatGirisi>> duzenleyiciler_;
  QString imza_;
  int toplam_ = -1;
  int sayfa_ = -1;
};

}  // namespace mesai_plani
