// Sizes of its own, and sizes from the scales.
void kur(QLabel *l, QVBoxLayout *d) {
  l->setStyleSheet("font-size:13px;");
  d->setSpacing(6);
  d->setContentsMargins(12, 8, 12, 8);
  tema::stilVer(l, "padding:3px 8px;");
  tema::stilVer(l, "font-size:@yaziKucuk;padding:@boslukInce @boslukAra;");
  d->setSpacing(0);
  d->setContentsMargins(0, 0, 0, 0);
  d->setContentsMargins(tema::kenarlar(tema::Bosluk::ara));
  // font-size:15px in a comment is not read.
}
