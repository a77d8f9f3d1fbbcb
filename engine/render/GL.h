#pragma once
// GL: the engine's low-level drawing calls. Each call is recorded with its arguments in the
// frame's GL log, which the loop empties at the start of every frame; with a drawing backend,
// Begin ... End also draws with the last SetPass material into RenderTexture::active(), through
// the loaded matrices, or the rendering camera's without them.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class Material;
struct ImmediateBatch;

struct GLCall {
    int frame = 0;
    std::string name;         // "Begin", "Vertex3", "Clear", "SetPass", ...
    std::vector<float> args;  // numeric arguments in call order
    std::string text;         // a name argument, such as the material of SetPass
};

class GL {
public:
    static constexpr int LINES = 1;
    static constexpr int LINE_STRIP = 2;
    static constexpr int TRIANGLES = 4;
    static constexpr int TRIANGLE_STRIP = 5;
    static constexpr int QUADS = 7;

    // Mirrored views (planar reflections) flip the triangle winding while set.
    static bool invertCulling();
    static void setInvertCulling(bool value);
    static bool sRGBWrite();
    static void setSRGBWrite(bool value);
    static bool wireframe();
    static void setWireframe(bool value);

    static void PushMatrix();
    // Logs an error when there is nothing to pop.
    static void PopMatrix();
    static void LoadIdentity();
    static void LoadOrtho();
    static void LoadPixelMatrix();
    static void LoadProjectionMatrix(const Matrix4x4& matrix);
    static void MultMatrix(const Matrix4x4& matrix);
    static Matrix4x4 modelview();
    static void setModelview(const Matrix4x4& value);
    static Matrix4x4 projection();

    // Between Begin and End; a Begin while one is open logs an error.
    static void Begin(int mode);
    static void End();
    static void Vertex3(float x, float y, float z);
    static void Vertex(Vector3 v) { Vertex3(v.x, v.y, v.z); }
    static void TexCoord2(float x, float y);
    static void TexCoord(Vector3 v);
    static void MultiTexCoord2(int unit, float x, float y);
    static void Color(engine::Color c);
    static void Clear(bool clearDepth, bool clearColor, engine::Color backgroundColor, float depth = 1.0f);
    static void Viewport(Rect pixelRect);
    static void Flush();
    static void InvalidateState();

    // The calls of the current frame, in order.
    static const std::vector<GLCall>& calls();
    static int count(std::string_view name);
    static void ClearLog();

    // Records a call; for the engine's own areas (materials record SetPass).
    static void Record(std::string_view name, std::initializer_list<float> args, std::string_view text = {});
};

namespace detail {
void ResetGL();
void BeginGLFrame();
// The material whose pass the next immediate-mode drawing uses (Material::SetPass).
void SetGLPass(Material* material, int pass);
// An immediate-mode batch of the current GL state: the loaded matrices (or the rendering
// camera's) times `model`, the last SetPass material and the active target.
void FillImmediateBatch(ImmediateBatch& batch, const Matrix4x4& model);
}  // namespace detail

}  // namespace engine
