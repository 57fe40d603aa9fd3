// The loyalty programme (off, a stamp card or points) and the discount
// coupons of the business on the settings page. The backend computes every
// discount; the box only edits what it stores.
//
// `SadakatKuponKutusu` ("sadakat-kupon"): the programme with
// "sadakat_ayari_kaydet" (seven keys in order) and the coupons ("kupon_kaydet",
// "kupon_sil"); the code field follows the register's
// `kasa_sadakat::kuponNormal` (Turkish upper case), the table's code uses the
// system's fixed-pitch font, moments go out in UTC ISO 8601 with milliseconds
// and "Z". Field texts live in the state, so typing never redraws the box. The
// box keeps its parts (settings, coupons header, form, empty note or table,
// error line) and makes one again only when what it shows changed; a rebuilt
// settings part gives the focus back to the same field. The coupon table is
// `KuponModeli` (`degistir` updates by difference: an unchanged coupon keeps
// its line and its texts, only the changed stretch is reported; row 0 is the
// head line), `KuponCizici` (columns measured over all lines, heights kept per
// text and width; the box keeps one painter for all redraws) and `KuponListesi`
// (a `TamBoyListe`, at least 640 wide in the sideways scroll; "Düzenle" and
// "Sil" are painted and hit-tested).
#pragma once
#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStaticText>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "ortak/ogeler/tam_boy_liste.h"

class QLabel;
class QVBoxLayout;

namespace isletme_ayar_odeme_ortak {
class AyarKutusu;
}

namespace isletme_ayar_sadakat {

// A typed number with "," read as "."; NaN when it does not read.
double sayi(const QString &metin);
// The user text of a failure, without the area code of the backend.
QString hata(std::exception_ptr e);
// What the code field keeps of a typed text: Turkish upper case ("i" gives
// "İ"), no white space, at most 20 characters.
QString kuponKodu(const QString &yazilan);
// The conditions of a coupon joined with " · ": minimum, start, end and the
// per-person limit, each when it applies.
QString kosul(const isletme_ayar_arka::Kupon &kupon);
// The "Kullanım" cell: uses, "/limit" when there is one, a blank.
QString kullanim(const isletme_ayar_arka::Kupon &kupon);
// What the stamps field saves: a whole number of at least 2; 2 for what
// does not read as one.
int damgaSayisi(const QString &metin);

// The coupon being created or edited.
struct KuponFormu {
  std::optional<qint64> id;
  QString kod;
  QString tur = QStringLiteral("yuzde");
  QString deger;
  QString altSinir;
  std::optional<QDateTime> baslangic;
  std::optional<QDateTime> bitis;
  QString toplam;
  QString kisi;
  QStringList kanallar{QStringLiteral("site"), QStringLiteral("whatsapp"), QStringLiteral("kasa")};
  bool aktif = true;

  // The form of a listed coupon.
  static KuponFormu kupondan(const isletme_ayar_arka::Kupon &kupon);
  // What "kupon_kaydet" saves of the typed fields.
  isletme_ayar_arka::KuponYazimi yazim() const;
};

}  // namespace isletme_ayar_sadakat

// The coupon table's lines: the head line (row 0), then one per coupon with
// its cells' texts made when its coupon arrives.
class KuponModeli : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Rol {
    KodRol = Qt::UserRole + 1,
    AktifRol,
    IndirimRol,
    KosulRol,  // "—" without conditions
    KanalRol,
    KullanimRol,
    ToplamRol,  // the discount given so far, "(150 TL)"
  };
  struct Satir {
    QString kod, indirim, kosul, kanal, kullanim, toplam;
    bool aktif = false;
    isletme_ayar_arka::Kupon kayit;
  };
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex &ust = QModelIndex()) const override;
  QVariant data(const QModelIndex &i, int rol) const override;
  // Takes a read's coupons. The lines whose coupon came back the same are
  // kept; only the stretch between the unchanged start and end is made
  // again, as changed, inserted or removed lines, so that a view keeps the
  // rest. A reset only when the list becomes or stops being empty. True when
  // a line changed.
  bool degistir(const QList<isletme_ayar_arka::Kupon> &kuponlar);
  // The coupon of a line (from 1).
  const Satir &satir(int i) const { return satirlar_[i - 1]; }
  int kuponSayisi() const { return int(satirlar_.size()); }

 private:
  QList<Satir> satirlar_;
};

// Paints the coupon table's lines in columns the list measures from all
// lines; a line's height follows its wrapped conditions and channels. The
// texts' widths are kept per text and a line's height per text and columns'
// widths, so a read that changes a few lines measures only those.
class KuponCizici : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override;
  QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override;
  // The columns' left edges and widths for a line `genislik` wide; true when
  // a column moved or changed its width.
  bool sutunlariOlc(const KuponModeli &m, int genislik, const QFont &f);
  // Where "Düzenle" and "Sil" lie in a coupon line's rectangle.
  QRect duzenleAlani(const QRect &satir, const QFont &f) const;
  QRect silAlani(const QRect &satir, const QFont &f) const;

 private:
  int x_[6] = {}, en_[6] = {};
  // What the widths and heights below were measured in.
  QFont olcuFontu_;
  bool olculdu_ = false;
  // The widths of the code, the discount and the use with its total, per
  // text.
  QHash<QString, int> kodEnleri_, indirimEnleri_, kullanimEnleri_;
  // The heights per the widths of "Koşul" and "Kanal", then per their texts.
  mutable QHash<quint64, QHash<QString, int>> yukseklikler_;
  quint64 sutunAnahtari_ = 0;

  // The fonts of a line's cells, made from the list's font `temel`.
  struct Fontlar {
    QFont temel, baslik, kod, kucuk, alti;
  };
  const Fontlar &fontlar(const QFont &temel) const;
  // A cell's text laid out once (per font, wrapping width and text) and
  // drawn from then on without shaping it again.
  const QStaticText &yazi(const QString &metin, const QFont &f, QChar tur, int sarma) const;
  // The widths of "Düzenle" and "Sil" and the line's height in `f`.
  void alanOlc(const QFont &f) const;
  mutable std::optional<Fontlar> fontlar_;
  mutable QHash<QString, QStaticText> yazilar_;
  mutable QFont alanFontu_;
  mutable int duzenleEn_ = -1, silEn_ = 0, alanYuksekligi_ = 0;
};

// The coupon table: as tall as its lines, at least 640 wide. A press on
// "Düzenle" or "Sil" hands the line's coupon on.
class KuponListesi : public TamBoyListe {
  Q_OBJECT
 public:
  // `cizici` outlives the list (the box keeps one for all its redraws, and
  // with it the measured heights).
  explicit KuponListesi(KuponCizici *cizici, QWidget *ust = nullptr);
  KuponCizici *cizici() const { return cizici_; }
  // The columns and the height after the lines changed: the lines are laid
  // out again, and the list asks its box for a new place only when its
  // height changed.
  void yenile();
  std::function<void(const isletme_ayar_arka::Kupon &)> duzenle;
  std::function<void(const isletme_ayar_arka::Kupon &)> sil;

 protected:
  void mouseReleaseEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void genislikDegisti() override;

 private:
  KuponCizici *cizici_ = nullptr;
};

// The box keeps its parts between drawings: a drawing builds again only the
// parts whose state changed (the settings, the coupon form, the note or
// table, the failure) and leaves the rest, the coupon table included, as it
// is; the table follows its model's changes line by line.
class AlanDenetimi;

class SadakatKuponKutusu : public QWidget {
  Q_OBJECT
 public:
  explicit SadakatKuponKutusu(QString kod, QWidget *ust = nullptr);

  bool yuklendi() const { return veri_.has_value(); }
  QString hata() const { return hata_; }
  QString mesaj() const { return mesaj_; }
  QString tur() const { return tur_; }
  std::optional<qint64> hediyeUrun() const { return hediyeUrun_; }
  QList<std::pair<QString, qint64>> urunler() const { return urunler_; }
  // The open coupon form (tests set its moments through it).
  isletme_ayar_sadakat::KuponFormu *form() { return form_ ? &*form_ : nullptr; }
  // Draws again from the state.
  void ciz();
  // Takes a read of the programme and draws what it changed.
  void okunanAyarla(isletme_ayar_arka::SadakatYonetimi okunan);
  // The coupon table's lines (kept across redraws).
  KuponModeli *kuponModeli() const { return kuponModeli_; }
  KuponListesi *kuponListesi() const;

 private:
  // What the settings part was drawn from; typing keeps it in step.
  struct AyarKaynagi {
    QString tur, hediyeTuru, damga, hediyeTutar, puan;
    std::optional<qint64> hediyeUrun;
    QList<std::pair<QString, qint64>> urunler;
    bool operator==(const AyarKaynagi &) const = default;
  };
  AyarKaynagi _ayarKaynagi() const;
  QCoro::Task<> _oku();
  QCoro::Task<> _urunleriOku();
  QCoro::Task<> _ayarKaydet();
  QCoro::Task<> _kuponKaydet();
  QCoro::Task<> _kuponSil(isletme_ayar_arka::Kupon kupon);
  QCoro::Task<> _anSec(bool baslangic);
  void _formAc(isletme_ayar_sadakat::KuponFormu f);
  // The part in `yer` becomes `yeni` (none with null); the old one goes.
  void _yerlestir(QWidget *yer, QPointer<QWidget> &parca, QWidget *yeni);
  QWidget *_ayarBolumu(QWidget *ust);
  QWidget *_kuponBasi(QWidget *ust);
  QWidget *_kuponFormu(QWidget *ust);
  isletme_ayar_odeme_ortak::AyarKutusu *_kuponSatirAlani(const QString &ad, const QString &deger,
                                                         const QString &ipucu, bool sayisal,
                                                         QString isletme_ayar_sadakat::KuponFormu::*alan);
  QWidget *_kuponKodAlani();
  QWidget *_kuponIndirimAlani();
  QWidget *_kuponKanalAlani();
  QWidget *_kuponAnAlani(bool bas);
  QWidget *_kuponFormAlti(QWidget *panel);
  QWidget *_kuponTablosu(QWidget *ust);

  QString kod_;
  std::optional<isletme_ayar_arka::SadakatYonetimi> veri_;
  QString tur_ = QStringLiteral("kapali");
  QString hediyeTuru_ = QStringLiteral("urun");
  std::optional<qint64> hediyeUrun_;
  QString damga_;
  QPointer<AlanDenetimi> denetim_;  // the drawn settings' check
  QString hediyeTutar_;
  QString puan_;
  QList<std::pair<QString, qint64>> urunler_;
  std::optional<isletme_ayar_sadakat::KuponFormu> form_;
  // Counts the form's openings and its moments' changes: the form is built
  // again when it differs from the drawn one.
  int formNesli_ = 0;
  QString mesaj_;
  QString hata_;
  QWidget *govde_ = nullptr;
  KuponModeli *kuponModeli_ = nullptr;
  KuponCizici *kuponCizici_ = nullptr;

  // The places of the parts, top to bottom, each hidden while empty.
  QWidget *durumYeri_ = nullptr, *ayarYeri_ = nullptr, *basYeri_ = nullptr, *formYeri_ = nullptr,
          *kuponYeri_ = nullptr, *hataYeri_ = nullptr;
  // The parts drawn, and what they were drawn from.
  QPointer<QWidget> durum_, ayar_, bas_, formParcasi_, kuponYok_, tablo_, hataParcasi_;
  AyarKaynagi ayarCizilen_;
  int formCizilen_ = -1;
  QPointer<QLabel> mesajYazisi_, istatistikYazisi_;
  QPointer<KuponListesi> liste_;
};
