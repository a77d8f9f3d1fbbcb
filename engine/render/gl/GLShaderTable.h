#pragma once
// GLShaderTable: what each shader name the game uses draws with. Scene shaders map onto the
// standard material model (lit or unlit, textured, vertex colours, cutout, blending as the name
// says); full-screen shaders for Graphics.Blit map onto GLSL fragment programs the project
// writes, one per pass. An unknown name draws with the standard model (a blit copies) and the
// backend logs one warning naming it.
//
// A shader the game defines itself joins the table with RegisterSurface: it then draws exactly as
// one of the table's names does (its lighting, vertex colours, cutout and blending), reading the
// same material values (`_Color`, else twice `_TintColor`; `_MainTex` with its tiling and offset;
// `_EmissionColor`). For example, an additive overlay shader of the effects:
//
//     gl::GLShaderTable::RegisterSurface("Effects/Hit Overlay Additive", "Particles/Additive");
//
// Registrations last for the process, as shader definitions do; a name registered again takes the
// new model. The table's own names cannot be registered over.
//
// A shader that needs its own drawing joins with RegisterScene: one or more passes, each a GLSL
// 330 vertex and fragment body under a shared header (SceneHeader) that declares the vertex
// streams, the camera's and the object's matrices, the time, the scene's lights and fog, and one
// `#define` per keyword enabled on the material or globally. The material's declared properties
// are uniforms of their own names (`<tex>_ST` for textures; `_MainTex` is unit 0). Each pass
// draws the whole mesh with its own blending, in order.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Material;
}

namespace engine::gl {

enum class BlendMode { Opaque, Alpha, Additive, Multiply, Premultiplied };

struct SurfaceModel {
    bool lit = true;
    bool vertexColors = false;
    bool cutout = false;
    BlendMode blend = BlendMode::Opaque;
    bool known = true;  // false: the name is not in the table
};

// What a blit is about to draw: its material and pass, and the sizes read and written.
struct BlitUse {
    const Material* material = nullptr;
    int pass = 0;
    int sourceWidth = 0, sourceHeight = 0;  // 0: no source
    int width = 0, height = 0;              // the destination's drawn rectangle
};
// Names a blit's program is built with, as #defines beside the keywords, from what it draws.
using BlitDefines = std::function<void(const BlitUse&, std::vector<std::string>& defines)>;

struct ScenePass {
    std::string vertex;    // body: writes gl_Position
    std::string fragment;  // body: writes fragColor
    BlendMode blend = BlendMode::Opaque;
    bool depthWrite = true;  // also off whenever the material's queue is above 2500
};

class GLShaderTable {
public:
    static SurfaceModel SurfaceFor(std::string_view shaderName);

    // Registers (for the process) `shaderName` to draw with the model of `standardName`, one of the
    // table's fixed names. False, and nothing registered, when `standardName` is not in the table
    // or `shaderName` is.
    static bool RegisterSurface(std::string shaderName, std::string_view standardName);

    // Registers (for the process) the full-screen program of a shader name, one fragment source
    // per pass. A source is the body of GLSL 330: it reads `in vec2 uv`, `uniform sampler2D
    // _MainTex` and any of the material's properties declared as uniforms of the same name, and
    // writes `out vec4 fragColor`. The material's and the global keywords come first as `#define`s.
    static void RegisterBlit(std::string shaderName, std::vector<std::string> passSources);
    // The pass's source (a pass beyond the last uses the last); null when the name has none.
    static const std::string* BlitSource(std::string_view shaderName, int pass);
    // How a shader's blits meet what the destination holds; Opaque (overwrite) unless set.
    static void SetBlitBlend(std::string shaderName, BlendMode blend);
    static BlendMode BlitBlend(std::string_view shaderName);
    // Lets a shader's blits build variants of their programs from what each one draws (a value
    // or a size known only then), so a choice the shader would make per pixel is made once. A
    // name that is not an identifier is left out, as with keywords.
    static void SetBlitDefines(std::string shaderName, BlitDefines defines);
    static std::shared_ptr<const BlitDefines> BlitDefinesOf(std::string_view shaderName);

    // Registers (for the process) the scene program of a shader name; a name registered again takes
    // the new passes. False, and nothing registered, for the table's fixed names or no passes.
    static bool RegisterScene(std::string shaderName, std::vector<ScenePass> passes);
    // The registered passes; null when the name has none.
    static std::shared_ptr<const std::vector<ScenePass>> ScenePasses(std::string_view shaderName);
    // Registers (for the process) the sub-program of a scene shader at a level of detail (0 or
    // more); that level registered again takes the new passes. False, and nothing registered, for
    // the table's fixed names, no passes or a negative level.
    static bool RegisterSceneLOD(std::string shaderName, int lod, std::vector<ScenePass> passes);
    struct SceneProgram {
        std::shared_ptr<const std::vector<ScenePass>> passes;  // null: the name has no scene program
        int lod = -1;                                          // -1: the program RegisterScene gave
    };
    // What a draw under the level limit (-1: none) uses: the highest sub-program at most the limit,
    // else the default.
    static SceneProgram SceneProgramFor(std::string_view shaderName, int lodLimit);
    // The header put before a scene pass's body: `#version`, the keywords as `#define`s, then the
    // stage's declarations.
    static std::string SceneHeader(bool vertexStage, const std::vector<std::string>& keywords);
    // One `#define <keyword> 1` line per keyword a preprocessor takes as a name; others are left out.
    static std::string KeywordDefines(const std::vector<std::string>& keywords);

    // The shared programs.
    static const char* SurfaceVertex();
    static const char* SurfaceFragment();
    static const char* FullScreenVertex();
    static const char* ImmediateVertex();
    static const char* CopyFragment();
    static const char* OverlayVertex();
    static const char* OverlayFragment();
};

}  // namespace engine::gl
