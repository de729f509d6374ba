#include "platform/map/TMXTiledMap.h"

#include <cstdint>
#include <cstring>

#include "platform/map/TMXLayer.h"
#include "platform/render/RenderContext.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Director.h"

namespace platform {

namespace {

// FNV-1a over what decides how the cached layers look.
class DrawKey {
public:
    template <class T> void add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes) {
            hash_ = (hash_ ^ byte) * 0x100000001b3ull;
        }
    }
    void add(const AffineTransform& t) {
        for (float value : {t.a, t.b, t.c, t.d, t.tx, t.ty}) {
            add(value);
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

} // namespace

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

void TMXTiledMap::visit(RenderContext& context, const AffineTransform& parentToPixels) {
    if (!isVisible() || !context.renderer) {
        Node::visit(context, parentToPixels);
        return;
    }
    const AffineTransform nodeToPixels = nodeToParentTransform().concat(parentToPixels);
    // Drawing code may change the tree (a label rebuilding its glyphs, say).
    const std::vector<RefPtr<Node>> children = getChildren();
    // The map itself draws nothing, so the tile layers at the front of the child list are the
    // first things drawn, whatever their z-order. A layer given children of its own ends the
    // run: what they draw is not the layer's to keep.
    std::size_t layers = 0;
    DrawKey key;
    key.add(nodeToPixels);
    for (; layers < children.size(); ++layers) {
        auto* layer = dynamic_cast<TMXLayer*>(children[layers].get());
        if (!layer || layer->getChildrenCount() > 0) {
            break;
        }
        key.add(reinterpret_cast<std::uintptr_t>(layer)); // which layer, by its address
        key.add(layer->isVisible());
        key.add(layer->nodeToParentTransform());
        key.add(layer->getDisplayedColor());
        key.add(layer->getDisplayedOpacity());
    }
    auto drawLayers = [&] {
        for (std::size_t i = 0; i < layers; ++i) {
            children[i]->visit(context, nodeToPixels);
        }
    };
    if (layers > 0 && !context.renderer->drawCached(this, key.value(), drawLayers)) {
        drawLayers();
    }
    for (std::size_t i = layers; i < children.size(); ++i) {
        if (children[i]->getParent() == this) {
            children[i]->visit(context, nodeToPixels);
        }
    }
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
