// The generator with our hooks run as the build runs it, on a small module of one package group:
// each form the hooks emit appears where the generator writes the element, and a shape the hooks
// have no form for stops the run naming it.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

// The three tables drive separate outcomes. SGTimeValue must get no typeid record, calls of enter
// are written as onEnter, and the two opaque entries differ on purpose: {'SGOpaque'} has one
// element and yields a plain tolua_usertype line, while {'SGKnown', 'SGKnown'} has two and yields
// an Mtolua_typeid record.
const char* const kConfig =
    "return {unrecordedByDesign = {'SGTimeValue'}, opaque = {{'SGOpaque'}, {'SGKnown', 'SGKnown'}},"
    " callRenames = {enter = 'onEnter'}}\n";
// Both units come from this one package: the $ifile line pulls in shapes.pkg, and the unit option
// decides whether shapes.cpp or module.cpp is written. The name shapes.pkg must match the file
// SetUp writes.
const char* const kModule = "class LUA_FUNCTION {};\n#define kAnswer 42\n$ifile \"shapes.pkg\"\n";
// The order of overloads here fixes the numbers in the expected function names. SGRect(float,
// float) is new00, the copy constructor new01 and the empty one new02, so inserting or moving a
// constructor renumbers them. Other members are equally deliberate: the const field y must end up
// with NULL as its setter, and the optional scale of SGPoint makes its first constructor take one
// or two arguments.
const char* const kShapes = "$#include \"shapes.h\"\n"
                            "enum SGZOrder {};\n"
                            "struct SGPoint\n{\n    float x;\n    const float y;\n"
                            "    SGPoint(float x, float scale = 1);\n    SGPoint();\n};\n"
                            "struct SGRect\n{\n    SGPoint origin;\n"
                            "    SGRect(float x, float y);\n    SGRect(const SGRect& rect);\n"
                            "    SGRect();\n};\n"
                            "class SGObject {};\n"
                            "class SGNode : public SGObject\n{\n"
                            "    static SGNode* create();\n"
                            "    SGNode();\n"
                            "    ~SGNode();\n"
                            "    void setZ(SGZOrder z);\n"
                            "    void setOpacity(unsigned char opacity);\n"
                            "    void enter();\n"
                            "    void onTouch(LUA_FUNCTION handler);\n"
                            "    void place(float x, float y);\n"
                            "    void place(const SGPoint& point);\n"
                            "    void scale(float scale, float skew = 1);\n"
                            "    SGNode* getParent();\n"
                            "    SGPoint getAnchor();\n"
                            "    tolua_outside void moveNodeBy @ moveBy(float x);\n"
                            "};\n"
                            "class SGLayer : public SGNode\n{\n"
                            "    void addTo(SGLayer* layer);\n};\n"
                            "class SGShow : public SGNode {}; // no engine class\n"
                            "class SGTimeValue {};\n";

// A test changes the input files if it needs to, calls generate with a unit name, and then reads
// either the printed output or the written unit back. GoogleTest builds a new fixture for each
// test, so files replaced by one test are put back by SetUp before the next.
class GeneratorHooks : public testing::Test
{
protected:
    // Writes a package the generator accepts; the failure test replaces shapes.pkg and config.lua
    // after this has run.
    void SetUp() override
    {
        writeText("config.lua", kConfig);
        writeText("module.pkg", kModule);
        writeText("shapes.pkg", kShapes);
    }

    // Writes the unit into <unit>.cpp; the exit status and what the generator printed.
    std::pair<int, std::string> generate(const std::string& unit)
    {
        // Drops the last character of the folder path, because the command below adds its own
        // slash before each file name.
        const std::string dir = folder.getPath().substr(0, folder.getPath().size() - 1);
        // The cd comes first since module.pkg, the shapes.pkg it includes and the output file are
        // all given as relative names. Because of &&, the generator does not start if the cd
        // fails. 2>&1 folds the error stream into the pipe, which is how the failure test gets to
        // see the message that stopped the run.
        const std::string command =
            "cd " + dir + " && " + ENGINE2D_TOLUA + " -t -L " + ENGINE2D_GENERATOR_DIR +
            "/generator_hooks.lua -E unit=" + unit + " -E module=Test -E config=" + dir +
            "/config.lua -n Test -o " + unit + ".cpp module.pkg 2>&1";
        std::string output;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr)
        {
            // ASSERT macros return void and cannot be used in a function with a result, so the
            // failure is recorded here and -1 handed back. The recorded failure matters to the
            // test that expects a non-zero status, which -1 alone would satisfy.
            ADD_FAILURE() << "popen " << command;
            return {-1, ""};
        }
        char buffer[256];
        // Reads until the generator closes its end, before pclose waits for it; a child with more
        // to print than the pipe holds would otherwise be stuck or cut off. A line longer than 255
        // characters arrives in several pieces, which the appending joins again.
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        {
            output += buffer;
        }
        const int status = pclose(pipe);
        // pclose returns a wait status, not the exit code: on Linux an exit code of 1 arrives as
        // 256, and WEXITSTATUS turns it back into 1. A generator ended by a signal has no exit
        // code and is reported as -1, so it can't pass for success.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    }

    void writeText(const std::string& name, const std::string& text)
    {
        folder.write(name, toBytes(text));
    }

    // Keeps the bytes as they are, line ends included, since many expected strings span several
    // lines.
    std::string readText(const std::string& name) const
    {
        const std::vector<uint8_t> bytes = folder.read(name);
        return std::string(bytes.begin(), bytes.end());
    }

    TempFolder folder;
};

// Each expected form is searched for on its own, so the order of the forms in the unit is not
// checked. Within one string everything counts: spaces, tabs and line breaks pin which statements
// stand directly next to each other.
TEST_F(GeneratorHooks, WritesEachFormWhereTheGeneratorEmitsTheElement)
{
    const auto [status, output] = generate("shapes");
    // Stops the test here on failure, as there may be no shapes.cpp to read; the generator's
    // output is shown as the reason.
    ASSERT_EQ(status, 0) << output;
    const std::string unit = readText("shapes.cpp");
    for (const std::string& expected :
         {// conversions, pushes and renamed calls
          // Stack index 1 holds self, so the first argument of a method is at index 2. number2 is
          // the variable the argument check filled for that index, and the conversion takes it
          // from there without a second read of the stack.
          std::string("SGZOrder z = (engine2d::luaNumberTo<SGZOrder>(number2));"),
          std::string("unsigned char opacity = "
                      "(engine2d::luaNumberTo<unsigned char>(number2));"),
          std::string("engine2d::pushEngineObject(tolua_S,tolua_ret,\"SGNode\");"),
          std::string("self->onEnter();"),
          std::string("LUA_FUNCTION handler = toluafix_store_function(tolua_S,2,0);"),
          std::string("SGLayer* self = engine2d::layerArgument(tolua_S,1);"),
          std::string("SGLayer* layer = (engine2d::layerArgument(tolua_S,2));"),
          std::string("if (!self) engine2d::raiseSelfError(tolua_S,\"moveBy\");"),
          // deletes and collectors forget the value first
          std::string("engine2d::deleteScriptValue(tolua_S,1,self);\n }"),
          std::string("SGPoint* self = (SGPoint*) engine2d::usertypeArgument(tolua_S,1,0);\n"
                      "\tengine2d::deleteScriptValue(tolua_S,1,self);"),
          // a value a script owns is made by the kit, which pushes it: by new_local and by a
          // result by value
          std::string("SGPoint* tolua_ret = (SGPoint*)  "
                      "engine2d::pushNewValue<SGPoint>(tolua_S,\"SGPoint\");\n  }"),
          std::string("SGPoint tolua_ret = (SGPoint)  self->getAnchor();\n"
                      "   engine2d::pushNewValue<SGPoint>(tolua_S,\"SGPoint\",tolua_ret);\n  }"),
          // a class function's class check remembers the class table
          std::string("!engine2d::isClassTableCached([]{},tolua_S,1,\"SGNode\",&tolua_err)"),
          // a field read as an object is a view into self
          std::string("tolua_pushusertype(tolua_S,(void*)&self->origin,\"SGPoint\");\n"
                      "  engine2d::noteValueView(tolua_S,1);"),
          // a value refuses nil in its cached check; self and required numbers are read by
          // their checks, an optional number as before
          std::string("(!engine2d::isNonNilObjectCached([]{},tolua_S,2,\"const SGPoint\",0,"
                      "&tolua_err))"),
          std::string(" tolua_Error tolua_err;\n void* object1 = nullptr;\n"
                      " lua_Number number2 = 0;\n if (\n"),
          std::string("!engine2d::readSelfCached([]{},tolua_S,\"SGNode\",&tolua_err,object1) ||\n"
                      "     !engine2d::readNumberArgument(tolua_S,2,&tolua_err,number2) ||\n"
                      "     !engine2d::isNumberArgument(tolua_S,3,1,&tolua_err) ||\n"),
          // a null self is refused in every build, outside the release guard
          std::string("SGNode* self = (SGNode*)  object1;\n"
                      "  if (!self) engine2d::raiseSelfError(tolua_S,\"getParent\");"),
          std::string("{\"const SGPoint\"}(tolua_S,1,0);\n"
                      "  if (!self) engine2d::raiseFieldSelfError(tolua_S,\"x\");"),
          std::string("float scale = ((float)  number2);"),
          std::string("float skew = ((float)  engine2d::numberArgument(tolua_S,3,1));"),
          // the handing-on overload checks self last; the numbers form enters the chain,
          // always checked, and hands anything else to the overload tried first
          std::string("&tolua_err)) ||\n"
                      "     !engine2d::isNoObjectArgument(tolua_S,3,&tolua_err) ||\n"
                      "     !engine2d::readSelfCached("),
          std::string("static int tolua_Test_SGNode_place_numbersFirst(lua_State* tolua_S)\n{\n"
                      " tolua_Error tolua_err;\n"),
          std::string(" return 0;\ntolua_lerror:\n return tolua_Test_SGNode_place01(tolua_S);\n"
                      "}\n"),
          std::string("tolua_function(tolua_S,\"place\","
                      "engine2d::guarded<tolua_Test_SGNode_place_numbersFirst>);"),
          // overloaded constructors are entered by the count and kinds of their arguments,
          // anything else by the chain's last; the class call of a value made from numbers,
          // values or nothing runs a direct form that tries the constructors in the chain's order
          // and declines what they refuse, or what another constructor might take
          std::string(" const int count = lua_gettop(tolua_S);\n"
                      " if (count == 2 &&\n     lua_type(tolua_S,2) == LUA_TUSERDATA)\n"
                      "  return tolua_Test_SGRect_new01_local(tolua_S);\n"
                      " if (count == 3 &&\n     lua_type(tolua_S,2) == LUA_TNUMBER &&\n"
                      "     lua_type(tolua_S,3) == LUA_TNUMBER)\n"
                      "  return tolua_Test_SGRect_new00_local(tolua_S);\n"
                      " return tolua_Test_SGRect_new02_local(tolua_S);\n}"),
          std::string("tolua_function(tolua_S,\".call\","
                      "engine2d::guarded<tolua_Test_SGRect_new_byArguments_local>);"),
          std::string(" return 1;\ntolua_lerror:\n"
                      " return engine2d::declineDirectClassCall(tolua_S);"),
          std::string("engine2d::pushNewValueInClassCall<SGRect>(tolua_S,\"SGRect\",*rect);"),
          std::string(" if (!engine2d::isClassTableCached([]{},tolua_S,1,\"SGRect\",&tolua_err))\n"
                      "  return engine2d::declineDirectClassCall(tolua_S);\n"
                      " const int count = lua_gettop(tolua_S);\n"
                      " if (count == 1)\n {\n"
                      "  const int results = tolua_Test_SGRect_new_direct02(tolua_S);\n"
                      "  if (results >= 0)\n   return results;\n }\n"
                      " if (count == 2)\n {\n"
                      "  const int results = tolua_Test_SGRect_new_direct01(tolua_S);\n"
                      "  if (results >= 0)\n   return results;\n }\n"
                      " if (count == 3)\n {\n"
                      "  const int results = tolua_Test_SGRect_new_direct00(tolua_S);\n"
                      "  if (results >= 0)\n   return results;\n }\n"
                      " return engine2d::declineDirectClassCall(tolua_S);\n}"),
          std::string("engine2d::addDirectClassCall<SGRect>("
                      "engine2d::guarded<tolua_Test_SGRect_new_byArguments_local>,"
                      "tolua_Test_SGRect_new_direct);"),
          std::string(" if (count >= 2 && count <= 3)\n"
                      "  return engine2d::declineDirectClassCall(tolua_S);\n"),
          std::string("engine2d::addDirectClassCall<SGPoint>("
                      "engine2d::guarded<tolua_Test_SGPoint_new01_local>,"
                      "tolua_Test_SGPoint_new_direct);"),
          // functions and variables are registered guarded
          std::string("tolua_function(tolua_S,\"new_local\","
                      "engine2d::guarded<tolua_Test_SGNode_new00_local>);"),
          std::string("tolua_variable(tolua_S,\"x\",engine2d::guarded<tolua_get_SGPoint_x>,"
                      "engine2d::guarded<tolua_set_SGPoint_x>);"),
          std::string("tolua_variable(tolua_S,\"y\","
                      "engine2d::guarded<tolua_get_SGPoint_y>,NULL);"),
          std::string("Mtolua_typeid(tolua_S,typeid(SGNode), \"SGNode\");")})
    {
        EXPECT_NE(unit.find(expected), std::string::npos) << expected << " in\n" << unit;
    }
    // Traces of the plain forms that must be gone. A leftover tolua_tonumber or tolua_isusertype(
    // means that some element kept its unhooked form even if another one was written correctly,
    // which the search above would not notice. SGNode has a constructor but must get no direct
    // class call, unlike SGPoint and SGRect.
    for (const char* gone :
         {"addDirectClassCall<SGNode>", "typeid(SGShow)", "typeid(SGTimeValue)",
          "Generated automatically", "tolua_Test_open", "tolua_tonumber", "tolua_isusertype(",
          "(void*)tolua_ret,\"SGNode\"", "(void*)tolua_ret,\"SGPoint\");\n    tolua_register_gc",
          "tolua_isusertable", "[&]"})
    {
        EXPECT_EQ(unit.find(gone), std::string::npos) << gone;
    }
}

// Uses the same input as the test above with the other unit name. The constant has to appear as
// the number 42, not as the name kAnswer.
TEST_F(GeneratorHooks, RegistersConstantsWithTheirValuesAndOpaqueRecordsInTheModuleUnit)
{
    const auto [status, output] = generate("module");
    ASSERT_EQ(status, 0) << output;
    const std::string unit = readText("module.cpp");
    for (const char* expected : {"tolua_constant(tolua_S,\"kAnswer\",42);",
                                 "Mtolua_typeid(tolua_S,typeid(SGKnown), \"SGKnown\");",
                                 "tolua_usertype(tolua_S,\"SGOpaque\");"})
    {
        EXPECT_NE(unit.find(expected), std::string::npos) << expected << " in\n" << unit;
    }
    // An opaque entry with one element must not mention the type in a typeid expression, only by
    // its name as a string.
    EXPECT_EQ(unit.find("typeid(SGOpaque)"), std::string::npos);
}

// The generator has to end with a non-zero status and print the message belonging to the shape, so
// a run that fails for some other reason does not pass.
TEST_F(GeneratorHooks, StopsOnAShapeWithoutAForm)
{
    // shapes and config are the complete contents of the two files, not additions to them; error
    // is a part of the expected output, and what only labels a failure.
    struct Case
    {
        const char* what;
        std::string shapes;
        std::string config;
        const char* error;
    };
    const std::string shapes = kShapes;
    // A case departs from the accepted input on one side only: it appends a declaration to the
    // shapes or swaps the config, never both. In the first one kNamed is defined as another name,
    // kAnswer, so there is no number to write for it. A new case should keep to this, or its
    // message may come from the wrong cause.
    const Case cases[] = {
        {"constant without a number", shapes + "#define kNamed kAnswer\n", kConfig,
         "constant kNamed has no value in the package files"},
        {"unknown type without a record", shapes,
         "return {unrecordedByDesign = {'SGGone'}, opaque = {}, callRenames = {}}\n",
         "SGGone is listed as keeping no type record, but the module declares no such type"},
        {"engine object by value", shapes + "SGNode copyNode(SGNode* node);\n", kConfig,
         "an engine object cannot be returned by value: copyNode"},
        {"array argument", shapes + "void fill(float values[4]);\n", kConfig,
         "array arguments have no form in the generator hooks: values"},
        {"rename of no method", shapes,
         "return {unrecordedByDesign = {}, opaque = {}, callRenames = {vanish = 'gone'}}\n",
         "the config renames the calls of vanish, which no class declares"},
    };
    for (const Case& c : cases)
    {
        // The cases share the same expectation lines, so without this label a failure would not
        // tell which one broke.
        SCOPED_TRACE(c.what);
        // Both files are written for each case, also when a case leaves one unchanged, so nothing
        // from the previous case remains.
        writeText("shapes.pkg", c.shapes);
        writeText("config.lua", c.config);
        const auto [status, output] = generate(std::string("shapes"));
        EXPECT_NE(status, 0);
        EXPECT_NE(output.find(c.error), std::string::npos) << output;
    }
}

} // namespace
