#pragma once
// The list panel's tolerance picture: draws the geometry of TolerancePictureOf with QPainter.
// Two text lines high: the scale with the percentage beside it, the limit labels below it.

#include "capture/tolerancegeometry.h"

#include <QWidget>

#include <optional>

namespace vantrel {

class TolerancePictureView final : public QWidget {
    Q_OBJECT
public:
    explicit TolerancePictureView(QWidget* parent = nullptr);

    // What a screen reader calls the picture while it shows nothing (in the interface language).
    void setName(const QString& name);
    // The picture of one characteristic; nothing shows it empty (no row shown yet).
    void setPicture(std::optional<TolerancePicture> picture);
    const std::optional<TolerancePicture>& picture() const { return picture_; }

    // The part of the widget the scale's 0 .. 1 spans, and the marker's centre line.
    QRectF scaleRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::optional<TolerancePicture> picture_;
    QString name_ = QString::fromUtf16(added::TolerancePictureName.english);
};

}  // namespace vantrel
