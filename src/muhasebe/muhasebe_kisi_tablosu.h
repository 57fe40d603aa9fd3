// The rows of the staff tab's person table, painted by one widget: a courier
// firm's period holds hundreds of people, and a widget per cell (a dozen per
// row, each with its own sheet) took seconds to make and lay out. Texts take
// the font and colour of a hidden label of their role, and the row buttons are
// pictures of a hidden button of the kit, so what is drawn looks as the
// widgets did; only the rows in view are painted.
#pragma once
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QPainter;
class QPushButton;

namespace muhasebe::detail {

class KisiTablosu : public QWidget {
 public:
  // The look of a text: the role and sheet of the label it stands for.
  enum class Bicim { ad, faturaTamam, faturaBekliyor, gorev, duz, kaynak, kalanUyari, kalan, sayi };
  static constexpr int bicimSayisi = 9;
  struct Hucre {
    QString metin;
    Bicim bicim = Bicim::duz;
    Qt::Alignment hiza = Qt::AlignLeft;
  };
  struct Dugme {
    QString ad;  // "odeme", "faturalar"
    QString metin;
    bool secili = false;  // drawn filled (the open invoice panel)
  };
  struct Satir {
    QString anahtar;
    Hucre ad;
    bool esnaf = false;  // the "E" badge after the name
    std::optional<Hucre> fatura;
    QList<Hucre> hucreler;  // the columns after "Kişi", before the buttons
    QList<Dugme> dugmeler;
  };
  using Dokun = std::function<void(const QString &anahtar, const QString &dugme)>;

  // `esnek`: the stretch of each column, the person first and the buttons last.
  KisiTablosu(QList<Satir> satirlar, QList<int> esnek, Dokun dokun, QWidget *ust = nullptr);
  ~KisiTablosu() override;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int genislik) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  const QList<Satir> &satirlar() const { return satirlar_; }
  // Tests: a row's texts in the order the cells show them (name, badge,
  // invoice line, the columns); a button's place, empty when the row has none.
  QStringList metinler(const QString &anahtar) const;
  QRect dugmeAlani(const QString &anahtar, const QString &ad) const;
  std::optional<QString> dugmeMetni(const QString &anahtar, const QString &ad) const;

 protected:
  void paintEvent(QPaintEvent *olay) override;
  void resizeEvent(QResizeEvent *olay) override;
  void mousePressEvent(QMouseEvent *olay) override;
  void mouseReleaseEvent(QMouseEvent *olay) override;
  void mouseMoveEvent(QMouseEvent *olay) override;
  void leaveEvent(QEvent *olay) override;
  bool event(QEvent *olay) override;

 private:
  struct Yer;
  void yerlestir(int genislik) const;
  int satirBul(int y) const;
  // The button under the point: row and button index.
  std::optional<std::pair<int, int>> dugmeBul(const QPoint &p) const;
  QLabel *sablon(Bicim b) const;
  QSize dugmeBoyu(const Dugme &d) const;
  const QPixmap &dugmeResmi(const Dugme &d) const;
  const QPixmap &rozetResmi() const;
  int metinGenisligi(Bicim b, const QString &metin) const;
  int genislikOlc(Bicim b, QStringView metin) const;  // not kept
  QStringList satirlaraBol(Bicim b, const QString &metin, int alan) const;
  // The height of text `metin` (its index in dogalGenislikler) in `alan`.
  int metinBoyu(Bicim b, int metin, int alan) const;
  // The one-line widths of every row's texts (name, invoice line, the
  // columns) and of their words, measured once for all widths; a row's first
  // text at `dogalBasi_`, a text's first word at `kelimeBasi_`.
  void dogalGenislikler() const;
  void satirOlcusu(Bicim b, int *boy, int *aralik) const;
  void metinCiz(QPainter &p, const Hucre &h, const QRect &r) const;
  QSize rozetBoyu() const;
  void onbellekSil();

  QList<Satir> satirlar_;
  QList<int> esnek_;
  Dokun dokun_;
  QList<QLabel *> sablonlar_;
  QLabel *rozet_ = nullptr;
  QPushButton *sessizDugme_ = nullptr, *seciliDugme_ = nullptr;
  mutable QList<Yer> *yerler_ = nullptr;
  mutable int yerlesimGenisligi_ = -1;
  mutable int yukseklik_ = 0;
  mutable QHash<QString, QSize> dugmeBoylari_;
  mutable QHash<QString, QPixmap> dugmeResimleri_;
  mutable QPixmap rozetResmi_;
  // Per look: the one-line widths of texts and words, the line height and spacing.
  mutable QHash<QString, int> genislikler_[bicimSayisi];
  // A character's advance per look: Latin and Turkish letters in a table
  // (-1 until measured), the others in a hash.
  static constexpr int harfTablosu = 0x180;
  mutable std::array<qreal, harfTablosu> harfTablolari_[bicimSayisi];
  mutable QHash<char16_t, qreal> harfler_[bicimSayisi];
  mutable int satirBoyu_[bicimSayisi] = {}, satirAraligi_[bicimSayisi] = {};
  mutable QHash<int, int> yukseklikler_;  // heightForWidth by width
  mutable QList<int> dogal_, dogalBasi_, kelimeler_, kelimeBasi_;
  mutable QSize rozetBoyu_;
  std::optional<std::pair<int, int>> basilan_;
  bool yerlestirildi_ = false;  // resized by its layout once
};

}  // namespace muhasebe::detail
