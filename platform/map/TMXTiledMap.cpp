#include "platform/map/TMXTiledMap.h"

#include "platform/map/TMXLayer.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Director.h"

namespace platform {

TMXTiledMap* TMXTiledMap::create(const std::string& file) {
    return createWithInit<TMXTiledMap>(file);
}

bool TMXTiledMap::init(const std::string& file) {
    if (!Node::init()) {
        return false;
    }
    std::unique_ptr<TMXMapInfo> info = TMXMapInfo::load(file);
    if (!info) {
        return false;
    }
    info_ = std::move(info);
    float scale = Director::getInstance()->getContentScaleFactor();
    if (!(scale > 0)) {
        scale = 1;
    }
    tileSize_ = Size(info_->getTileSize().width / scale, info_->getTileSize().height / scale);
    setContentSize(Size(info_->getMapSize().width * tileSize_.width,
                        info_->getMapSize().height * tileSize_.height));

    std::vector<RefPtr<Texture>> textures;
    for (const std::string& source : info_->getPictureSources()) {
        // The cache logs a picture it cannot load; the tiles drawn from it are then skipped.
        textures.emplace_back(source.empty() ? nullptr : TextureCache::shared().addImage(source));
    }
    int z = 0;
    for (const TMXLayerInfo& layer : info_->getLayers()) {
        TMXLayer* node = TMXLayer::create(info_, layer, textures, tileSize_);
        node->setVisible(layer.visible);
        addChild(node, z++);
    }
    return true;
}

TMXLayer* TMXTiledMap::layerNamed(std::string_view name) const {
    for (const RefPtr<Node>& child : getChildren()) {
        if (auto* layer = dynamic_cast<TMXLayer*>(child.get());
            layer && layer->getLayerName() == name) {
            return layer;
        }
    }
    return nullptr;
}

const TMXObjectGroupInfo* TMXTiledMap::objectGroupNamed(std::string_view name) const {
    return info_->objectGroupNamed(name);
}

const TMXImageLayerInfo* TMXTiledMap::imageLayerNamed(std::string_view name) const {
    return info_->imageLayerNamed(name);
}

Size TMXTiledMap::getMapSize() const {
    return info_->getMapSize();
}

} // namespace platform
